// SPDX-License-Identifier: GPL-3.0-or-later
// Long texts in the real windows: pasting into every field, and showing the
// messages that hold long texts: the characters windows-1251 lacks, and a
// site name longer than any path. Each figure runs
// from the key press (or the message's creation) to the end of the
// window's next full repaint, with the event loop drained, so it holds the
// layout and the painting the participant waits for. Prints one JSON
// object: {"paste": {"<window>/<field>/<size>": [ms, ...]}, "message": {...}}.

#include "engine/startup.h"
#include "letter/composerwindow.h"
#include "site/constructorwindow.h"
#include "support/fakes.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

enum class Kind { Words, NoSpaces, WordsInLines };

// An inline data: image as a banner's code holds it: base64 of bytes that
// do not repeat, so no shaping cache helps.
QString base64Run(qsizetype characters)
{
    QByteArray bytes(characters * 3 / 4 + 3, Qt::Uninitialized);
    quint32 state = 2463534242u;
    for (char &byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = char(state);
    }
    return QString::fromLatin1(bytes.toBase64()).left(characters);
}

// The same with letters and digits alone: no line can break in it anywhere.
QString unbreakableRun(qsizetype characters)
{
    QString run = base64Run(characters);
    run.replace(u'+', u'A').replace(u'/', u'B');
    return run;
}

// One line of Cyrillic and Latin words with no break in it; one line with no
// space either, as an inline data: image is; or words in lines of 100.
QString pastedText(qsizetype characters, Kind kind)
{
    if (kind == Kind::NoSpaces)
        return base64Run(characters);
    const QString words = u"Основной текст страницы, main text of the page. "_s;
    QString text = words.repeated(characters / words.size() + 1).left(characters);
    const bool inLines = kind == Kind::WordsInLines;
    if (inLines) {
        for (qsizetype at = 99; at < text.size(); at += 100)
            text[at] = u'\n';
    }
    return text;
}

// Distinct CJK ideographs, none of them in windows-1251.
QString distinctCharacters(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(char16_t(0x4E00 + i));
    return text;
}

double settle(QWidget *window, const QElapsedTimer &clock)
{
    QCoreApplication::processEvents();
    window->repaint();
    QCoreApplication::processEvents();
    return double(clock.nsecsElapsed()) / 1e6;
}

void clear(QWidget *window, QWidget *field)
{
    if (auto *lines = qobject_cast<QPlainTextEdit *>(field))
        lines->clear();
    else if (auto *line = qobject_cast<QLineEdit *>(field))
        line->clear();
    settle(window, QElapsedTimer());
}

// Into an empty field, and emptied again afterwards, so that no other
// field's text is in the next figure's repaints.
double pasteInto(QWidget *window, QWidget *field, const QString &text)
{
    clear(window, field);
    QApplication::clipboard()->setText(text);
    field->setFocus();
    QElapsedTimer clock;
    clock.start();
    QTest::keySequence(field, QKeySequence::Paste);
    const double pasted = settle(window, clock);
    clear(window, field);
    return pasted;
}

QJsonArray repeated(int runs, const std::function<double()> &sample)
{
    QJsonArray times;
    sample(); // warm-up
    for (int run = 0; run < runs; ++run)
        times.append(sample());
    return times;
}

} // namespace

int main(int argc, char *argv[])
{
    prepareProcess();
    QApplication app(argc, argv);
    prepareApplication(app);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString(); // a part of a figure's name

    // Fakes keep the messages instead of showing them, and load no web engine.
    FakePlatform fakes;
    const Platform platform = fakes.platform();
    ConstructorWindow constructor(platform);
    ComposerWindow composer(platform);
    constructor.show();
    composer.show();
    if (!QTest::qWaitForWindowExposed(&constructor) || !QTest::qWaitForWindowExposed(&composer))
        return 1;

    struct Target {
        QString name;
        QWidget *window;
        QWidget *field;
    };
    const Target targets[] = {
            {u"constructor/Text1_1 (multi-line)"_s, &constructor,
             constructor.findChild<QPlainTextEdit *>(u"Text1_1"_s)},
            {u"constructor/Text2_3 (one line)"_s, &constructor, constructor.findChild<QLineEdit *>(u"Text2_3"_s)},
            {u"constructor/Combo1_0 (combo box)"_s, &constructor,
             constructor.findChild<QComboBox *>(u"Combo1_0"_s)->lineEdit()},
            {u"composer/Text1 (one line)"_s, &composer, composer.findChild<QLineEdit *>(u"Text1"_s)},
    };
    QJsonObject paste;
    for (const Target &target : targets) {
        for (const auto &[kind, kindName] : {std::pair{Kind::Words, "words"}, std::pair{Kind::NoSpaces, "no spaces"}}) {
            for (const auto &[size, characters] :
                 {std::pair{"1MB", qsizetype(1) << 20}, std::pair{"3MB", qsizetype(3) << 20}}) {
                const QString name =
                        target.name + u'/' + QString::fromLatin1(kindName) + u'/' + QString::fromLatin1(size);
                if (!name.contains(only))
                    continue;
                const QString oneLine = pastedText(characters, kind);
                paste[name] = repeated(runs, [&] { return pasteInto(target.window, target.field, oneLine); });
            }
        }
    }
    // One line that no word break can split, as an inline picture's code
    // is, into "6. Дополнительный код"; run.py runs it with the screen
    // reader bridge on as well.
    auto *additionalCode = constructor.findChild<QPlainTextEdit *>(u"Text1_4"_s);
    for (const auto &[size, characters] :
         {std::pair{"100KB", qsizetype(100) << 10}, std::pair{"1MB", qsizetype(1) << 20},
          std::pair{"3MB", qsizetype(3) << 20}}) {
        const QString name = u"constructor/Text1_4 (multi-line)/no break/"_s + QString::fromLatin1(size);
        if (!name.contains(only))
            continue;
        const QString line = unbreakableRun(characters);
        paste[name] = repeated(runs, [&] { return pasteInto(&constructor, additionalCode, line); });
    }
    const QString inLines = pastedText(qsizetype(1) << 20, Kind::WordsInLines);
    paste[u"constructor/Text1_1 (multi-line)/1MB in lines of 100"_s] =
            repeated(runs, [&] { return pasteInto(&constructor, targets[0].field, inLines); });

    // The lost characters' message, in the box the program shows.
    QJsonObject message;
    auto *greeting = composer.findChild<QLineEdit *>(u"Text1"_s);
    for (const int count : {2000, 20000}) {
        greeting->setText(distinctCharacters(count));
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        fakes.messages.shown.clear();
        QTest::mouseClick(composer.findChild<QWidget *>(u"Command2"_s), Qt::LeftButton, {}, QPoint(5, 5));
        const QString lostCharacters = fakes.messages.shown.value(0); // the success message follows it
        message[QString::number(count) + u" characters"_s] = repeated(runs, [&] {
            QElapsedTimer clock;
            clock.start();
            QMessageBox box(QMessageBox::NoIcon, QString(), lostCharacters, QMessageBox::Ok);
            box.show();
            return settle(&box, clock);
        });
        composer.show();
    }

    // A name longer than any path, as a paste can make it.
    constructor.findChild<QLineEdit *>(u"Text2_2"_s)->setText(u"д"_s.repeated(100000));
    fakes.messages.shown.clear();
    QTest::mouseClick(constructor.findChild<QWidget *>(u"Command3"_s), Qt::LeftButton, {}, QPoint(5, 5));
    const QString nameRefused = fakes.messages.shown.value(0);
    message[u"site name of 100000 characters"_s] = repeated(runs, [&] {
        QElapsedTimer clock;
        clock.start();
        QMessageBox box(QMessageBox::NoIcon, QString(), nameRefused, QMessageBox::Ok);
        box.show();
        return settle(&box, clock);
    });

    const QJsonObject all{{u"paste"_s, paste}, {u"message"_s, message}};
    std::fputs(QJsonDocument(all).toJson(QJsonDocument::Compact).constData(), stdout);
    return 0;
}
