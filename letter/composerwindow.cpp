// SPDX-License-Identifier: GPL-3.0-or-later
#include "letter/composerwindow.h"

#include "files/textfile.h"
#include "letter/letter.h"
#include "letter/lettermessages.h"
#include "letter/lostcharacters.h"
#include "widgets/colouredbutton.h"
#include "widgets/fieldlimit.h"
#include "widgets/fonts.h"
#include "widgets/twips.h"
#include "widgets/windowlook.h"

#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView WindowTitle = u"Создание E-mail-сообщения";
constexpr QStringView ComposeCaption = u"Генерировать Email-сообщение!";
constexpr QStringView Introduction = u"Здесь Вы составляете E-mail-сообщение, которое приглашает людей вступить в "
                                     u"ПРОЕКТ Tamrik; в него будет вставлен Ваш код приглашения. Заполните поля и "
                                     u"нажмите кнопку внизу: письмо запишется в файл email.txt.";

const QColor WindowColour(0x20, 0x2E, 0x1F);
const QColor LabelColour(0xC0, 0xFF, 0xC0);
const QColor IntroductionColour(0xFF, 0xFF, 0x00);
const QColor ComposeButtonColour(0xFF, 0xC0, 0x80);
const QColor ComposeButtonTextColour(0x00, 0x00, 0x00);

constexpr qreal IntroductionPoints = 9.75;

// A field under its label; every field is at left 120, 8775 × 285 twips.
struct FieldRow {
    const char *labelName;
    QStringView labelText;
    QRect labelPlace; // in twips
    const char *fieldName;
    int fieldTop; // in twips
    QString LetterFields::*value;
};

const FieldRow fieldRows[] = {
        {"Label1",
         u"1. Введите форму обращения к адресату письма (Напр.: \"Привет, Коля!\", "
         u"\"Здравствуйте, Олег Петрович!\", \"Уважаемый пользователь Интернета!\")",
         {120, 1080, 8895, 495},
         "Text1",
         1560,
         &LetterFields::greeting},
        {"Label3",
         u"2. Введите ссылку для скачивания программы (можно оставить имеющуюся):",
         {120, 2040, 8175, 255},
         "Text2",
         2280,
         &LetterFields::downloadLink},
        {"Label5",
         u"3. Введите свой код приглашения (он будет вставлен в письмо дважды):",
         {120, 2760, 8175, 255},
         "Text3",
         3000,
         &LetterFields::invitationCode},
        {"Label4",
         u"4. Как Вы желаете подписаться (например, \"Волков Олег Петрович\", \"Твой друг\", "
         u"\"Участник проекта Tamrik\" и т.д.):",
         {120, 3480, 8055, 375},
         "Text4",
         3960,
         &LetterFields::signature},
        {"Label6",
         u"5. Ссылка на сайт, на котором приведены подробности о работе Проекта \"Tamrik\" "
         u"(если у Вас нет еще своего сайта, можете оставить имеющуюся ссылку на сайт программы "
         u"или вообще не оставлять никакой ссылки):",
         {120, 4440, 8655, 375},
         "Text5",
         4920,
         &LetterFields::detailsLink},
        {"Label7",
         u"6. Ваш Email для обратно связи:",
         {120, 5400, 8775, 255},
         "Text6",
         5640,
         &LetterFields::replyAddress},
};

} // namespace

ComposerWindow::ComposerWindow(const Platform &platform, QWidget *parent)
    : QWidget(parent, Qt::Window), m_platform(platform), m_messages(platform.makeMessages(this))
{
    dressWindow(this, u"Form9"_s, WindowTitle.toString(), WindowColour);
    // The client area's place, not the frame's (which move() would give).
    setGeometry(rectFromTwips(2325, 2055, 9030, 6735));

    createIntroduction();
    createFields();
    createComposeButton();
}

void ComposerWindow::createIntroduction()
{
    QLabel *label =
            transparentLabel(u"Label2"_s, Introduction.toString(), {120, 0, 8895, 975}, IntroductionColour, this);
    label->setFont(layoutFont(WindowFontFamily.toString(), IntroductionPoints, true));
}

void ComposerWindow::createFields()
{
    const LetterFields initial = LetterFields::initial();
    for (const FieldRow &row : fieldRows) {
        QLabel *label = transparentLabel(QString::fromLatin1(row.labelName), row.labelText.toString(), row.labelPlace,
                                         LabelColour, this);
        auto *field = new QLineEdit(initial.*row.value, this);
        field->setObjectName(QString::fromLatin1(row.fieldName));
        nameByLabel(field, label);
        field->setMaxLength(NoLengthLimit);
        field->setGeometry(rectFromTwips(120, row.fieldTop, 8775, 285));
        m_fields.append({field, row.value});
    }
}

void ComposerWindow::createComposeButton()
{
    auto *button = new ColouredButton(ComposeCaption.toString(), ComposeButtonColour, ComposeButtonTextColour, this);
    button->setObjectName(u"Command2"_s);
    button->setGeometry(rectFromTwips(240, 6000, 8415, 495));
    connect(button, &QPushButton::clicked, this, &ComposerWindow::ComposeLetter);
}

LetterFields ComposerWindow::fieldValues() const
{
    LetterFields values;
    for (const auto &[field, value] : m_fields)
        values.*value = field->text();
    return values;
}

void ComposerWindow::ComposeLetter()
{
    const LetterFields values = fieldValues();
    if (values.greeting.isEmpty()) {
        m_messages->show(LetterMessage::GreetingMissing.toString());
        return;
    }
    const QString fileName = LetterFileName.toString();
    const TextFileResult written = WriteTextFile(fileName, assembleLetter(values), Cp1251::Fallback::QuestionMark);
    if (!written.outcome.ok()) {
        m_messages->show(written.outcome.message());
        return;
    }
    hide();
    if (!written.unencodable.isEmpty())
        m_messages->show(charactersLostMessage(written.unencodable));
    m_messages->show(LetterMessage::Written.toString());
    // Messages are modal: the letter opens once the participant has closed the box.
    m_platform.shell.open(fileName);
}
