# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the text an editor shows, read off the accessibility bus as a
screen reader reads it, into the file named by the second argument: the
longest text area of the application named by the first, once one holds
any text (pluma's first is an empty one; gnome-text-editor's lies 15 deep).
Exits 1 if none appears in 60 s."""

import sys
import time

import pyatspi

NAME = sys.argv[1]


def nodes(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.childCount):
        yield from nodes(node.getChildAtIndex(i), depth + 1)


def shown_text():
    texts = []
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name.lower() != NAME:
            continue
        for node in nodes(app):
            try:
                if node.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_DOCUMENT_TEXT):
                    texts.append(node.queryText().getText(0, -1))
            except Exception:  # a node that went away while being read
                pass
    longest = max(texts, key=len, default="")
    return longest if longest.strip() else None


end = time.time() + 60
while time.time() < end:
    text = shown_text()
    if text is not None:
        with open(sys.argv[2], "w", encoding="utf-8") as shown:
            shown.write(text)
        sys.exit(0)
    time.sleep(0.3)
sys.exit(1)
