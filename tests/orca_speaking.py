# SPDX-License-Identifier: GPL-3.0-or-later
"""Orca as a user runs it, with what it says written line by line to the log
file named by the first argument ("SPEECH OUTPUT: '...'" lines) as it says
it; /usr/bin/orca writes its log through a buffer. It is started as a
program of its own name, so that no Orca started by /usr/bin/orca takes it
for another instance of itself, and it takes none of them for its own."""

import sys

from orca import debug

debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", encoding="utf-8", buffering=1)

from orca import orca  # noqa: E402  (after the log, which it writes to as it loads)

# Key echo left off: the transcript holds what Orca says of the program.
orca.getSettingsManager().activate(sys.argv[2], {"enableKeyEcho": False, "enableBraille": False})
sys.exit(orca.main())
