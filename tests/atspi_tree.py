# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's windows as a screen reader finds them on the accessibility
bus: every window a frame with its title, every control that takes the focus
named, the link lines and the banner links that can be pressed, the
constructor's fields tied to their labels and its colour boxes telling their
colour. Argument: the program's working directory."""

import os
import sys
import time

import pyatspi
from gi.repository import GLib

WORK_DIR = sys.argv[1]
# The version is the project's own, which the build hands on (tests/CMakeLists.txt).
MAIN_TITLE = "ПРОЕКТ Tamrik. v.%s. " % os.environ["TAMRIK_VERSION"]
CONSTRUCTOR_TITLE = "Конструктор Сайтов."
COMPOSER_TITLE = "Создание E-mail-сообщения"
LINKS = {
    "Образование в Чехии. Дёшево и престижно. Жми сюда и отправь анкету!",
    "11000 CD, DVD, MP3",
    "Баннер: бесплатная электронная книга о заработке на платных опросах",
}
SIZE_LABELS = {
    "1.2. Размер текста (1-260):",
    "1.4. Размер тени (1-64):",
    "2.2. Размер текста:",
    "4.2. Толщина обрамления:",
}
COLOURS = {
    "1.3. Цвет текста:": "#FF0000",
    "1.5. Цвет тени:": "#0000FF",
    "2.3. Цвет текста:": "#314657",
    "4.1. Цвет фона:": "#DEE0E9",
    "4.3. Цвет обрамления (снаружи):": "#FFFF00",
    "4.4. ...(внутри):": "#FF8000",
}
ENTER_FIELDS = [
    "1.1. Текст заголовка сайта:",
    "2.1. Набор основного текста:",
    "3.1. Email:",
    "3.2. Ссылка для скачивания:",
    "6. Дополнительный код:",
]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def finish():
    for failure in failures:
        print("FAIL:", failure)
    sys.exit(1 if failures else 0)


def wait_for(find, what, timeout=30):
    end = time.time() + timeout
    while True:
        found = find()
        if found:
            return found
        if time.time() >= end:
            break
        time.sleep(0.2)
    failures.append("no " + what)
    finish()


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "tamrik":
            return app
    return None


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def descendants(node):
    """Every node under node, leaving out the content of web pages, which is
    the page's and not the program's."""
    for child in children(node):
        if child is None:
            continue
        yield child
        if child.getRole() != pyatspi.ROLE_DOCUMENT_WEB:
            yield from descendants(child)


def window(app, title):
    for child in children(app):
        if child is not None and child.name == title:
            return child
    return None


def is_shown(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def press(node):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    check("Press" in names, "%r can be pressed" % node.name)
    actions.doAction(names.index("Press"))


def labelled_by(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return []


def frame_faults(frame, title):
    faults = []
    for node in descendants(frame):
        if node.getRole() == pyatspi.ROLE_FRAME:
            faults.append("%r in %r is no window, yet a frame" % (node.name, title))
        if node.getState().contains(pyatspi.STATE_FOCUSABLE) and is_shown(node) and not node.name:
            faults.append("a %s in %r has a name" % (node.getRoleName(), title))
    return faults


def check_frame(frame, title):
    check(frame.getRole() == pyatspi.ROLE_FRAME, "%r is a frame, not a %s" % (title, frame.getRoleName()))
    # Walked again if a node goes as it is read: the web view takes its page
    # once the window is painted.
    for _ in range(10):
        try:
            failures.extend(frame_faults(frame, title))
            return
        except GLib.Error:
            time.sleep(0.2)
    failures.append("the tree of %r never held still" % title)


def nodes(frame, role):
    return [node for node in descendants(frame) if node.getRole() == role and is_shown(node)]


app = wait_for(application, "application on the bus")
main = wait_for(lambda: window(app, MAIN_TITLE), "main window")
check_frame(main, MAIN_TITLE)
links = nodes(main, pyatspi.ROLE_LINK)
check({link.name for link in links} == LINKS, "the links are %s" % sorted(link.name for link in links))

czech = wait_for(lambda: next((link for link in links if link.name.startswith("Образование")), None),
                 "link for the Czech line", timeout=0)
press(czech)
wait_for(lambda: os.path.exists(os.path.join(WORK_DIR, "infa.html")), "page shown for the Czech line")

buttons = {node.name: node for node in nodes(main, pyatspi.ROLE_PUSH_BUTTON)}
press(buttons["Создать Сайт!"])
constructor = wait_for(lambda: window(app, CONSTRUCTOR_TITLE), "site constructor")
check_frame(constructor, CONSTRUCTOR_TITLE)
combos = nodes(constructor, pyatspi.ROLE_COMBO_BOX)
check({name for combo in combos for name in labelled_by(combo)} == SIZE_LABELS,
      "combo boxes labelled by %s" % [labelled_by(combo) for combo in combos])
texts = {node.name: node for node in nodes(constructor, pyatspi.ROLE_TEXT)}
for label, colour in COLOURS.items():
    check(texts[label].description == colour, "%r tells %s, not %r" % (label, colour, texts[label].description))
chooses = {node.description for node in nodes(constructor, pyatspi.ROLE_PUSH_BUTTON) if node.name == "выбор"}
check(chooses == {label + " " + colour for label, colour in COLOURS.items()},
      "the выбор buttons tell their colours: %s" % sorted(chooses))
enters = [node.description for node in nodes(constructor, pyatspi.ROLE_PUSH_BUTTON) if node.name == "ввод"]
check(sorted(enters) == sorted(ENTER_FIELDS), "the ввод buttons describe %s" % enters)

press(buttons["Создать Email!"])
composer = wait_for(lambda: window(app, COMPOSER_TITLE), "letter composer")
check_frame(composer, COMPOSER_TITLE)
for field in nodes(composer, pyatspi.ROLE_TEXT):
    check(labelled_by(field) == [field.name], "%r is labelled by its label" % field.name)

finish()
