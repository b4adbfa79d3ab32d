# SPDX-License-Identifier: GPL-3.0-or-later
"""Orca as a user runs it, with what it says written line by line to the log
file named by the first argument ("SPEECH OUTPUT: '...'" lines) as it says
it; /usr/bin/orca writes its log through a buffer. It is started as a
program of its own name, so that no Orca started by /usr/bin/orca takes it
for another instance of itself, and it takes none of them for its own."""

import sys

from orca import debug

debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF  # Orca 43 logs every event besides
debug.debugFile = open(sys.argv[1], "w", encoding="utf-8", buffering=1)

# After the log, which Orca writes to as it loads; Orca itself first, which
# loads its modules in the order they need.
from orca import orca, settings_manager  # noqa: E402

# Orca 43 names its settings manager getManager, later Orcas get_manager.
settings = (getattr(settings_manager, "get_manager", None) or settings_manager.getManager)()
# Key echo left off: the transcript holds what Orca says of the program.
settings.activate(sys.argv[2], {"enableKeyEcho": False, "enableBraille": False})
sys.exit(orca.main())
