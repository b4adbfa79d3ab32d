# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program read by Orca, as a blind user reads it: each window
walked with Tab, each built-in page and the preview shown, announced and read
by Say All and the arrows, a colour chosen. What
Orca says is checked against what a user must hear. Arguments: the program and a
scratch directory; run on a private X display and session bus
(tests/test_orca.sh). Prints Orca's transcript of every step."""

import collections
import html
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402  (once its version is chosen)

PROGRAM, SCRATCH = sys.argv[1], sys.argv[2]
HERE = os.path.dirname(os.path.abspath(__file__))
SPEECH_LOG = os.path.join(SCRATCH, "orca.log")
ORCA = os.path.join(HERE, "orca_speaking.py")
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\[?\{'")

# The version is the project's own, which the build hands on (tests/CMakeLists.txt).
MAIN_TITLE = "ПРОЕКТ Tamrik. v.%s. " % os.environ["TAMRIK_VERSION"]
CONSTRUCTOR_TITLE = "Конструктор Сайтов."
COMPOSER_TITLE = "Создание E-mail-сообщения"
# Orca speaks a role by the name AT-SPI gives it: a push button is a "push
# button" to AT-SPI 2.46 (Debian 12) and a "button" to 2.56 (Debian 13).
BUTTON = Atspi.role_get_name(Atspi.Role.PUSH_BUTTON)
# A window, dialog or document is heard by its name and role, with a full
# stop after them from Orca 43 and none from Orca 48: none is expected below.


def size_box(label):
    """A size box as Orca announces it: its label, then its value where Orca
    names the box by it (Orca 48; Orca 43 says the value apart), then its
    role."""
    return re.compile(re.escape(label) + r" (?:\S+ )?editable combo box")


# The main window from its first control round to it again, a page shown.
MAIN_WALK = [
    f"Что дальше {BUTTON}.",
    f"Бонусы! {BUTTON}.",
    f"Свой сайт {BUTTON}.",
    f"Создать Сайт! {BUTTON}.",
    f"САР {BUTTON}.",
    f"Создать Email! {BUTTON}.",
    f"Софт {BUTTON}.",
    f"Вопросы? {BUTTON}.",
    f"Рассылка {BUTTON}.",
    f"Полезности {BUTTON}.",
    f"Новые версии программы, полезный софт и сопутствующая информация на www.tamrik.example {BUTTON}.",
    "Баннер: бесплатная электронная книга о заработке на платных опросах link.",
    "11000 CD, DVD, MP3 link.",
    "Образование в Чехии. Дёшево и престижно. Жми сюда и отправь анкету! link.",
    f"О проекте {BUTTON}.",
    f"О WebMoney {BUTTON}.",
    f"Заработать {BUTTON}.",
]

def page_stop(text):
    """A heading, link or field of a page, as Orca hears Tab reach it: a
    notification."""
    return re.compile(r"(?:\w+ )?" + re.escape(text))


# The constructor, from its first field; each colour box by its label and
# colour, each button by the field it acts for.
CONSTRUCTOR_WALK = [
    [f"ввод {BUTTON}.", "1.1. Текст заголовка сайта:"],
    [size_box("1.2. Размер текста (1-260):")],
    ["1.3. Цвет текста: text.", "#FF0000."],
    [f"выбор {BUTTON}.", "1.3. Цвет текста: #FF0000"],
    [size_box("1.4. Размер тени (1-64):")],
    ["1.5. Цвет тени: text.", "#0000FF."],
    [f"выбор {BUTTON}.", "1.5. Цвет тени: #0000FF"],
    ["2.1. Набор основного текста: text."],
    [size_box("2.2. Размер текста:")],
    ["2.3. Цвет текста: text.", "#314657."],
    [f"выбор {BUTTON}.", "2.3. Цвет текста: #314657"],
    [f"ввод {BUTTON}.", "2.1. Набор основного текста:"],
    ["3.1. Email: text."],
    [f"ввод {BUTTON}.", "3.1. Email:"],
    ["3.2. Ссылка для скачивания: text."],
    [f"ввод {BUTTON}.", "3.2. Ссылка для скачивания:"],
    ["3.3. Код приглашения: text."],
    ["4.1. Цвет фона: text.", "#DEE0E9."],
    [f"выбор {BUTTON}.", "4.1. Цвет фона: #DEE0E9"],
    [size_box("4.2. Толщина обрамления:")],
    ["4.3. Цвет обрамления (снаружи): text.", "#FFFF00."],
    [f"выбор {BUTTON}.", "4.3. Цвет обрамления (снаружи): #FFFF00"],
    ["4.4. ...(внутри): text.", "#FF8000."],
    [f"выбор {BUTTON}.", "4.4. ...(внутри): #FF8000"],
    ["5.1. Ключевые слова: text."],
    ["5.2. Описание: text."],
    ["6. Дополнительный код: text."],
    [f"ввод {BUTTON}.", "6. Дополнительный код:"],
    ["7.Название проекта: text."],
    [f"ГЕНЕРИРОВАТЬ САЙТ! {BUTTON}."],
    [f"ПОМОЩЬ {BUTTON}."],
    # The preview's text, by the site's title: its heading, links and
    # field, in the page's order, each said as it is reached.
    ["Текст Заголовка"],
    [page_stop("Текст Заголовка, заголовок 1")],
    [page_stop("vash.adres@pochta.example, ссылка")],
    [page_stop("скачать, ссылка")],
    [page_stop("УЗНАТЬ ПОДРОБНЕЕ, ссылка")],
    [page_stop("Впишите сюда свой код приглашения, поле ввода")],
    [page_stop("vash.adres@pochta.example, ссылка")],
    [page_stop("http://www.tamrik.example, ссылка")],
    ["1.1. Текст заголовка сайта: text."],
]

# The composer's labels are long; each is heard from its beginning.
COMPOSER_WALK = [
    "2. Введите ссылку для скачивания программы",
    "3. Введите свой код приглашения",
    "4. Как Вы желаете подписаться",
    "5. Ссылка на сайт, на котором приведены подробности",
    "6. Ваш Email для обратно связи: text.",
    f"Генерировать Email-сообщение! {BUTTON}.",
    "1. Введите форму обращения",
]

# Orca logs the lines that Say All speaks apart from its other speech.
SAID_ALL = re.compile(r"SAY ALL: .*? '(.*)' \(\d+-\d+, current: \d+\)")
# The built-in pages as the program shows them, their outside addresses
# filled in, as the build embeds them.
PAGE_TEXTS = os.path.join(os.path.dirname(os.path.dirname(os.path.realpath(PROGRAM))), "pages", "embedded", "pages")
# Each built-in page of the main window, by the control that shows it.
MAIN_PAGES = [
    ("О проекте", "about-project.html"),
    ("О WebMoney", "webmoney.html"),
    ("Заработать", "earn.html"),
    ("Что дальше", "next-steps.html"),
    ("Бонусы!", "bonuses.html"),
    ("Свой сайт", "own-site.html"),
    ("САР", "active-ads.html"),
    ("Софт", "soft.html"),
    ("Вопросы?", "questions.html"),
    ("Рассылка", "newsletter.html"),
    ("Полезности", "useful.html"),
    ("Образование в Чехии. Дёшево и престижно. Жми сюда и отправь анкету!", "czech.html"),
]
# The control whose Tab leads into the page.
STOP_BEFORE_PAGE = {MAIN_TITLE: "Полезности", CONSTRUCTOR_TITLE: "ПОМОЩЬ"}
# The preview of the constructor's defaults: its title and its main text.
PREVIEW_TITLE = "Текст Заголовка"
PREVIEW_WORDS = ["текст", "заголовка"] + ["основной", "текст"] * 33
# Say All is heard to speak at least the first words of a page, in order, and most of its words.
FIRST_WORDS = 40
MOST_WORDS = 0.8
# Say All has ended once it has spoken no word for this long (seconds),
# after the page's last words; before them, a loaded machine's speech may
# pause for longer, and Say All is waited for this much.
SAY_ALL_QUIET = 3.0
SAY_ALL_PAUSE = 30.0
LAST_WORDS = 5
# Keys in a row that Orca answers with nothing, after which its speech has
# stalled and the walk ends, failed, rather than wait out every later key.
SILENT_KEYS = 3


def shown(title):
    """The notice of a shown page, as Orca says it."""
    return page_stop("Показана страница: " + title)


class SpeechStalled(Exception):
    pass


failures = []
transcript_step = [0]
silent_keys = [0]


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def finish():
    for failure in failures:
        print("FAIL:", failure)
    sys.exit(1 if failures else 0)


def spoken():
    try:
        with open(SPEECH_LOG, encoding="utf-8", errors="replace") as log:
            return [m.group(1) for m in map(SPOKEN.search, log) if m]
    except FileNotFoundError:
        return []


def wait_until(condition, timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = condition()
        if found:
            return found
        time.sleep(0.1)
    return condition()


def settled(start, quiet=0.6, timeout=20):
    """What Orca said since utterance start, once it has said nothing more
    for quiet seconds."""
    end = time.monotonic() + timeout
    said = spoken()[start:]
    last_change = time.monotonic()
    while time.monotonic() < end:
        time.sleep(0.1)
        now = spoken()[start:]
        if now != said:
            said, last_change = now, time.monotonic()
        elif time.monotonic() - last_change >= quiet:
            break
    return said


def press(key, expect=(), timeout=30, label=None, heard=None):
    """Presses key and returns what Orca says to it: once every utterance of
    expect has been said (in order) and Orca has fallen quiet, or at the
    timeout. A loaded machine only makes the wait longer."""
    start = len(spoken())
    subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)

    heard = heard or contains_in_order
    wait_until(lambda: heard(spoken()[start:], expect), timeout)
    said = settled(start)
    transcript_step[0] += 1
    print("%3d %-10s %s" % (transcript_step[0], label or key, " | ".join(said)), flush=True)
    silent_keys[0] = 0 if said else silent_keys[0] + 1
    if silent_keys[0] >= SILENT_KEYS:
        check(False, "Orca said nothing to %d keys in a row: its speech has stalled" % SILENT_KEYS)
        raise SpeechStalled
    return said


def begins(utterance, beginning):
    """Whether utterance begins with beginning, a text or a pattern."""
    if isinstance(beginning, str):
        return utterance.startswith(beginning)
    return beginning.match(utterance) is not None


def contains_in_order(said, expected):
    """Whether said holds an utterance beginning with each of expected, in
    their order."""
    position = 0
    for beginning in expected:
        position = next((i + 1 for i in range(position, len(said)) if begins(said[i], beginning)), None)
        if position is None:
            return False
    return True


def said_all():
    """The lines Orca's Say All has spoken, in order."""
    try:
        with open(SPEECH_LOG, encoding="utf-8", errors="replace") as log:
            return [m.group(1) for m in map(SAID_ALL.search, log) if m]
    except FileNotFoundError:
        return []


def words(text):
    return re.findall(r"\w+", text.lower().replace("ё", "е"))


def page_file_words(name):
    """The words of a built-in page's body, read from its file with the
    markup stripped."""
    with open(os.path.join(PAGE_TEXTS, name), encoding="utf-8") as page:
        text = page.read()
    text = re.sub(r"(?is)<(head|script|style)\b.*?</\1>", " ", text)
    return words(html.unescape(re.sub(r"<[^>]*>", " ", text)))


def page_file_title(name):
    with open(os.path.join(PAGE_TEXTS, name), encoding="utf-8") as page:
        return html.unescape(re.search(r"<title>([^<]*)</title>", page.read()).group(1)).strip()


def heard_in_order(expected, heard):
    """Whether heard holds the words of expected, in their order."""
    rest = iter(heard)
    return all(word in rest for word in expected)


def share_heard(expected, heard):
    """The share of expected's words (each as often as it occurs) that heard holds."""
    counted = collections.Counter(heard)
    found = sum(min(n, counted[word]) for word, n in collections.Counter(expected).items())
    return found / max(1, len(expected))


def say_all(label, expected, timeout=300):
    """Starts Say All (keypad plus) and returns the lines it spoke, once it
    has ended: Orca logs each word spoken as a mark, and none follow."""
    start = len(said_all())
    subprocess.run(["xdotool", "key", "--clearmodifiers", "KP_Add"], check=True)
    began = time.monotonic()
    end = began + timeout
    size, last_change = -1, began
    ended_on_last_words = [False]

    def ended():
        quiet = time.monotonic() - last_change
        if quiet < SAY_ALL_QUIET:
            return False
        ended_on_last_words[0] = heard_in_order(expected[-LAST_WORDS:], words(" ".join(said_all()[start:])))
        return ended_on_last_words[0] or quiet >= SAY_ALL_PAUSE

    while time.monotonic() < end and not ended():
        time.sleep(0.2)
        now = len(progress())
        if now != size:
            size, last_change = now, time.monotonic()
    lines = said_all()[start:]
    transcript_step[0] += 1
    print("%3d %-10s %d lines in %.0f s%s: %s" % (transcript_step[0], "Say All", len(lines), time.monotonic() - began,
                                                 "" if ended_on_last_words[0] else ", its last words unheard",
                                                 " | ".join(lines)[:600]), flush=True)
    return lines


def progress():
    """What Orca logged of Say All's progress: its lines and their marks."""
    try:
        with open(SPEECH_LOG, encoding="utf-8", errors="replace") as log:
            return [line for line in log if "SAY ALL" in line or "Got mark" in line]
    except FileNotFoundError:
        return []


def check_read(what, expected, lines):
    """Say All's lines hold the first words of expected in order, and most of them."""
    heard = words(" ".join(lines))
    check(heard_in_order(expected[:FIRST_WORDS], heard),
          "Say All of %s speaks its first %d words in order: %r" % (what, FIRST_WORDS, lines[:5]))
    share = share_heard(expected, heard)
    print("    %s: %d of %d words heard (%.0f%%)" % (what, share * len(expected), len(expected), share * 100),
          flush=True)
    check(share >= MOST_WORDS, "Say All of %s speaks %.0f%% of its words" % (what, share * 100))


def check_next_line(what, lines):
    """Down from the top reads the next line: words that Say All spoke, and
    not its first line."""
    press("Control+Home", label="top")
    said = press("Down", heard=lambda said, _: said, timeout=15, label="Down")
    heard = words(" ".join(said))
    check(heard and heard_in_order(heard, words(" ".join(lines))) and (not lines or heard != words(lines[0])),
          "Down in %s reads its second line, not %r" % (what, said))


def read_text(what, window_title, title, expected):
    """Tabs into a shown page from the stop before it and reads it by Say
    All and the arrows."""
    focus(window_title, STOP_BEFORE_PAGE[window_title])
    said = press("Tab", [title], label="Tab")
    check(contains_in_order(said, [title]), "Tab into %s says its title, not %r" % (what, said))
    lines = say_all(what, expected)
    check_read(what, expected, lines)
    check_next_line(what, lines)


def read_page(window_title, button, name):
    """Shows a built-in page with its button, hears it announced, and reads it."""
    title = page_file_title(name)
    focus(window_title, button)
    said = press("Return", [shown(title)], label="Return")
    check(contains_in_order(said, [shown(title)]), "%r is announced as shown, not %r" % (name, said))
    read_text(name, window_title, title, page_file_words(name))


def focus(window_title, name):
    """Gives the named control the keyboard, as the user's click would, and
    waits for Orca to say it."""
    start = len(spoken())
    control = named(window_title, name)
    if not check(control, "%r holds %r" % (window_title, name)):
        return
    if control.get_state_set().contains(Atspi.StateType.FOCUSED):
        return
    Atspi.Component.grab_focus(control)
    wait_until(lambda: contains_in_order(spoken()[start:], [name]), 15)
    settled(start)


def named(window_title, name):
    desktop = Atspi.get_desktop(0)
    for program in (desktop.get_child_at_index(i) for i in range(desktop.get_child_count())):
        if program is None or program.get_name() != "tamrik":
            continue
        for frame in (program.get_child_at_index(i) for i in range(program.get_child_count())):
            if frame is not None and frame.get_name() == window_title:
                return find_named(frame, name)
    return None


def find_named(node, name):
    for child in (node.get_child_at_index(i) for i in range(node.get_child_count())):
        if child is None:
            continue
        if child.get_name() == name and child.get_state_set().contains(Atspi.StateType.FOCUSABLE):
            return child
        if child.get_role() != Atspi.Role.DOCUMENT_WEB:
            found = find_named(child, name)
            if found:
                return found
    return None


def walk(title, steps):
    """Tabs round the window once from the first of steps, each Tab heard as
    the next of steps: a stop that says nothing, or says something else,
    fails."""
    print("--- Tab walk of %r" % title, flush=True)
    steps = [[step] if isinstance(step, str) else step for step in steps]
    if not tab_until(steps[0][0]):
        return
    for expected in steps[1:]:
        said = press("Tab", expected, timeout=15)
        check(contains_in_order(said, expected), "in %r, Tab said %r, not %r" % (title, said, expected))


def tab_until(beginning, limit=60):
    for _ in range(limit):
        if contains_in_order(press("Tab", heard=lambda said, _: said, timeout=15), [beginning]):
            return True
    return check(False, "Tab never reached %r" % beginning)


started = []  # what stop() ends


def start_session():
    """Starts the accessibility bus, the program and Orca; returns the main
    window's id."""
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    # A desktop with a screen reader has accessibility on before any program
    # starts; Qt reads the switch once, at its start.
    for _ in range(100):
        if subprocess.run(["dbus-send", "--session", "--type=method_call", "--print-reply",
                           "--dest=org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                           "string:org.a11y.Status", "string:IsEnabled", "variant:boolean:true"],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
            break
        time.sleep(0.1)
    program_log = open(os.path.join(SCRATCH, "program.log"), "w")
    started.append(bus)
    program = subprocess.Popen([PROGRAM], stdout=program_log, stderr=subprocess.STDOUT)
    started.append(program)
    window = wait_until(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^ПРОЕКТ Tamrik"],
                                               capture_output=True, text=True).stdout.split(), 60)
    if not check(window, "the main window is shown"):
        return None
    # No window manager: the user's click gives the main window the
    # keyboard, before Orca comes up. Orca 48 says "Screen reader on." before
    # it listens to the programs, and a window that it does not see
    # activated then is never announced; what is active at its start, it
    # announces.
    subprocess.run(["xdotool", "windowfocus", window[0]], check=True)
    if not check(wait_until(lambda: active_on_the_bus(MAIN_TITLE), 30), "the main window is active on the bus"):
        return None
    orca_log = open(os.path.join(SCRATCH, "orca.out"), "w")
    prefs = os.path.join(SCRATCH, "orca-prefs")
    os.makedirs(prefs, exist_ok=True)
    orca = subprocess.Popen(["/usr/bin/python3", ORCA, SPEECH_LOG, prefs],
                            stdout=orca_log, stderr=subprocess.STDOUT)
    started.insert(0, orca)
    if not check(wait_until(lambda: "Screen reader on." in spoken(), 60), "Orca started"):
        return None
    return window[0]


def active_on_the_bus(title):
    """Whether the window of this title is active on the accessibility bus,
    where Orca looks for it at its start."""
    desktop = Atspi.get_desktop(0)
    desktop.clear_cache()
    for program in (desktop.get_child_at_index(i) for i in range(desktop.get_child_count())):
        for frame in (program.get_child_at_index(i) for i in range(program.get_child_count())):
            frame.clear_cache()
            if frame.get_name() == title and frame.get_state_set().contains(Atspi.StateType.ACTIVE):
                return True
    return False


def main():
    try:
        main_window = start_session()
        if main_window:
            read_aloud(main_window)
    except SpeechStalled:
        pass
    finally:
        stop(started)
    finish()


def read_aloud(main_window):
    """Each window walked, a page read, a colour chosen, as a user does."""
    # The window had the keyboard when Orca came up: Orca names it and its
    # focused button.
    wait_until(lambda: any(line.endswith(f" {BUTTON}.") for line in spoken()), 30)
    said = settled(0)
    check(said and said[-1].endswith(f" {BUTTON}."),
          "the main window is announced with its focused button, not %r" % said)
    walk(MAIN_TITLE, MAIN_WALK)

    print("--- the pages read", flush=True)
    for button, name in MAIN_PAGES:
        print("--- %s" % name, flush=True)
        read_page(MAIN_TITLE, button, name)
        if name == "about-project.html":
            # The page's only link, which the engine's own Tab order never let Orca hear.
            tab_until(page_stop("Сайт ПРОЕКТА Tamrik, ссылка"), limit=30)

    print("--- constructor", flush=True)
    focus(MAIN_TITLE, "Создать Сайт!")
    said = press("Return", [CONSTRUCTOR_TITLE + " frame", "1.1. Текст заголовка сайта: text."],
                 label="Return")
    check(contains_in_order(said, [CONSTRUCTOR_TITLE + " frame", "1.1. Текст заголовка сайта: text."]),
          "the constructor is announced with its first field, not %r" % said)
    walk(CONSTRUCTOR_TITLE, CONSTRUCTOR_WALK)
    print("--- the preview read", flush=True)
    read_text("the preview", CONSTRUCTOR_TITLE, PREVIEW_TITLE, PREVIEW_WORDS)
    print("--- constructor-guide.html", flush=True)
    read_page(CONSTRUCTOR_TITLE, "ПОМОЩЬ", "constructor-guide.html")
    print("--- a colour chosen", flush=True)
    tab_until(f"выбор {BUTTON}.")
    press("Return", ["Выбор цвета dialog"], label="Return")
    press("Return", label="Return")  # the dialog's OK, its default button
    # No window manager gives the focus back once the dialog has gone.
    constructor = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + CONSTRUCTOR_TITLE],
                                 capture_output=True, text=True).stdout.split()
    told = [f"выбор {BUTTON}.", "1.3. Цвет текста: #000000"]
    start = len(spoken())
    subprocess.run(["xdotool", "windowfocus", constructor[0]], check=True)
    wait_until(lambda: contains_in_order(spoken()[start:], told), 30)
    said = settled(start)
    print("    focus  %s" % " | ".join(said), flush=True)
    check(contains_in_order(said, told), "the chosen colour is told, not %r" % said)
    # Back to the main window as the user's click would take it.
    subprocess.run(["xdotool", "windowfocus", main_window], check=True)
    settled(len(spoken()))

    print("--- composer", flush=True)
    tab_until(f"Создать Email! {BUTTON}.")
    said = press("Return", [COMPOSER_TITLE + " frame", "1. Введите форму обращения"], label="Return")
    check(contains_in_order(said, [COMPOSER_TITLE + " frame", "1. Введите форму обращения"]),
          "the composer is announced with its first field, not %r" % said)
    walk(COMPOSER_TITLE, COMPOSER_WALK)


def stop(processes):
    """Ends what the test started: the program, Orca, the accessibility bus,
    and the speech server that Orca started for itself."""
    speech_pid = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher/pid/speech-dispatcher.pid")
    for process in processes:
        if ORCA in process.args:
            process.kill()  # asked to end, Orca waits on the program it reads
        else:
            process.terminate()
    for process in processes:
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
    try:
        with open(speech_pid) as pid:
            os.kill(int(pid.read()), 15)
    except (OSError, ValueError):
        pass


main()
