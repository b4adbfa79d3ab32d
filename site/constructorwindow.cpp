// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/constructorwindow.h"

#include "common/accessibletexts.h"
#include "common/colouredbutton.h"
#include "common/desktophints.h"
#include "common/fieldlimit.h"
#include "common/fonts.h"
#include "common/multilinefield.h"
#include "common/pushbutton.h"
#include "common/qtcolours.h"
#include "common/tabstops.h"
#include "common/twips.h"
#include "common/trace.h"
#include "common/windowlook.h"
#include "pages/browserview.h"
#include "pages/pagelibrary.h"
#include "pages/pageviewer.h"
#include "site/sitegeneration.h"
#include "site/sitepage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t WindowTitle[] = u"Конструктор Сайтов.";
constexpr char16_t HelpCaption[] = u"ПОМОЩЬ";
constexpr char16_t GenerateCaption[] = u"ГЕНЕРИРОВАТЬ САЙТ!";
constexpr char16_t EnterCaption[] = u"ввод";
constexpr char16_t ChooseCaption[] = u"выбор";

const QColor WindowColour(0x0D, 0x15, 0x33);
const QColor FieldColour(0xFF, 0xFF, 0x80);
const QColor HeadingColour(0xFF, 0xFF, 0x00);
const QColor ItemLabelColour(0xFF, 0x80, 0x00);
const QColor EnterButtonColour(0xC0, 0xFF, 0xC0);
const QColor HelpButtonColour(0x00, 0xC0, 0xC0);
const QColor GenerateButtonColour(0xC0, 0x40, 0x00);

constexpr char16_t HeadingFont[] = u"Verdana";
constexpr qreal HeadingFontPoints = 9.75;

// In twips.
constexpr int ClientWidth = 13980;
constexpr int ClientHeight = 9480;
constexpr int ButtonWidth = 735;
constexpr int ButtonHeight = 255;
constexpr int ColourBoxWidth = 975;
constexpr int ColourBoxHeight = 285;
constexpr int ColourButtonInset = 240; // the strip of colour left of "выбор"
constexpr int SizeBoxWidth = 615;
constexpr int SizeBoxHeight = 315;

QStringList numbers(std::initializer_list<int> values)
{
    QStringList texts;
    for (int value : values)
        texts << QString::number(value);
    return texts;
}

const QStringList HeaderSizes = numbers({6, 8, 10, 12, 14, 16, 18, 22, 28, 32, 36, 42, 48, 56, 64, 72, 88,
                                         100, 120, 140, 160, 180, 200, 220, 240, 260});
const QStringList ShadowSizes = numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                         14, 16, 18, 22, 28, 32, 36, 42, 48, 56, 64});
const QStringList MainTextSizes = numbers({1, 2, 3, 4, 5, 6, 7});
const QStringList BorderThicknesses = numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                               14, 16, 18, 22, 28, 32, 36});

// The box's background shows the colour; a screen reader, which cannot see
// it, is told it in the page's notation, by the box and by its "выбор",
// which has the focus again when a newly chosen colour shows.
void showColour(QLineEdit *box, QPushButton *choose, ColourValue colour)
{
    setBase(box, toQColor(colour));
    const QString notation = RGB2Hex(colour);
    box->setAccessibleDescription(notation);
    choose->setAccessibleDescription(box->accessibleName() + u' ' + notation);
}

QString controlName(const char *array, int index)
{
    return QString::fromLatin1(array) + u'_' + QString::number(index);
}

// A Windows text box holds CR LF at every line break; Qt's document holds
// separators instead.
QString textWithCrLf(const QPlainTextEdit *field)
{
    QString text = field->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u"\r\n"_s);
    text.replace(QChar::LineSeparator, u"\r\n"_s);
    return text;
}

} // namespace

ConstructorWindow::ConstructorWindow(const Platform &platform, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_platform(platform)
{
    dressWindow(this, u"Form10"_s, QString::fromUtf16(WindowTitle), WindowColour);
    resize(twips(ClientWidth), twips(ClientHeight));
    keepInNormalState(*this);

    m_colourDialog = m_platform.makeColourDialog(this);
    addHelpButton();
    createPreview();
    createFields(SiteValues{});
    addGenerateButton();

    // Labels stand behind the fields; buttons stand in front of them.
    for (QLabel *label : std::as_const(m_labels))
        label->lower();
    for (QPushButton *button : findChildren<QPushButton *>())
        button->raise();
    m_multiLineFields.at(0)->setFocus(); // the participant can type at once

    RefreshPreview();
}

ConstructorWindow::~ConstructorWindow() = default;

void ConstructorWindow::createPreview()
{
    m_browser = m_platform.makeBrowser(this);
    m_browser->setObjectName(u"WB"_s);
    m_browser->setAccessibleName(QString::fromUtf16(AccessibleText::PreviewView));
    m_browser->setGeometry(twipsRect(120, 120, 13935, 3375));
    m_tabStops << m_browser;
}

// In the order of the layout, which is also the order of the Tab key.
void ConstructorWindow::createFields(const SiteValues &d)
{
    addHeading(0, u"1. Заголовок сайта:"_s, {120, 3600, 2535, 255});
    QLabel *headerText = addItemLabel(0, u"1.1. Текст заголовка сайта:"_s, {120, 3840, 2295, 255});
    addMultiLineField(0, headerText, {2400, 3600, 11655, 435}, d.headerText);
    addEnterButton(0, headerText, 12960, 3840);
    addSizeBox(0, addItemLabel(1, u"1.2. Размер текста (1-260):"_s, {120, 4080, 2055, 255}),
               2160, 4080, HeaderSizes, d.headerSize);
    addColourBox(0, addItemLabel(2, u"1.3. Цвет текста:"_s, {2880, 4080, 1455, 255}), 4200, 4080,
                 d.headerColour);
    addSizeBox(1, addItemLabel(3, u"1.4. Размер тени (1-64):"_s, {5520, 4080, 1815, 255}),
               7320, 4080, ShadowSizes, d.shadowSize);
    addColourBox(1, addItemLabel(4, u"1.5. Цвет тени:"_s, {8040, 4080, 1335, 255}), 9240, 4080,
                 d.shadowColour);

    addHeading(1, u"2. Основной текст:"_s, {120, 4440, 2295, 255});
    QLabel *mainText = addItemLabel(5, u"2.1. Набор основного текста:"_s, {120, 4680, 2535, 255});
    addMultiLineField(1, mainText, {2400, 4440, 11655, 1455}, d.mainText);
    addSizeBox(2, addItemLabel(6, u"2.2. Размер текста:"_s, {120, 4920, 2535, 255}),
               1680, 4920, MainTextSizes, d.mainTextSize);
    addColourBox(2, addItemLabel(7, u"2.3. Цвет текста:"_s, {120, 5280, 2535, 255}), 1080, 5520,
                 d.mainTextColour);
    // It stands at the field's foot, level with 2.3, so Tab reaches it after 2.3.
    addEnterButton(1, mainText, 12960, 5640);

    addHeading(2, u"3. Вводимые данные:"_s, {120, 6000, 2535, 255});
    QLabel *email = addItemLabel(8, u"3.1. Email:"_s, {120, 6240, 1215, 255});
    addLineField(0, email, {960, 6240, 5415, 285}, d.email);
    addEnterButton(2, email, 5640, 6360);
    QLabel *downloadLink = addItemLabel(9, u"3.2. Ссылка для скачивания:"_s, {6480, 6240, 2295, 375});
    addLineField(1, downloadLink, {8760, 6240, 5295, 285}, d.downloadLink);
    addEnterButton(3, downloadLink, 13320, 6360);
    addLineField(3, addItemLabel(16, u"3.3. Код приглашения:"_s, {120, 6600, 2295, 255}),
                 {1800, 6600, 12255, 285}, d.invitationCode);

    addHeading(3, u"4. Оформление страницы:"_s, {120, 6960, 3255, 255});
    addColourBox(3, addItemLabel(10, u"4.1. Цвет фона:"_s, {3120, 7080, 1455, 255}), 4320, 7080,
                 d.backgroundColour);
    addSizeBox(3, addItemLabel(11, u"4.2. Толщина обрамления:"_s, {5400, 7080, 2895, 255}),
               7440, 7080, BorderThicknesses, d.borderThickness);
    addColourBox(4, addItemLabel(12, u"4.3. Цвет обрамления (снаружи):"_s, {8160, 7080, 2535, 255}),
                 10680, 7080, d.outerBorderColour);
    addColourBox(5, addItemLabel(13, u"4.4. ...(внутри):"_s, {11640, 7080, 1095, 255}), 12840, 7080,
                 d.innerBorderColour);

    addHeading(4, u"5. Скрытый текст (МЕТА-ТЕГИ):"_s, {120, 7440, 3975, 255});
    addMultiLineField(2, addItemLabel(14, u"5.1. Ключевые слова:"_s, {3720, 7560, 2535, 255}),
                      {0, 7800, 7215, 435}, d.keywords);
    addMultiLineField(3, addItemLabel(15, u"5.2. Описание:"_s, {7440, 7560, 2535, 255}),
                      {7440, 7800, 6615, 405}, d.description);

    QLabel *additionalCode = addHeading(5, u"6. Дополнительный код:"_s, {120, 8280, 2895, 375});
    addMultiLineField(4, additionalCode, {0, 8520, 7215, 435}, d.additionalCode);
    addEnterButton(4, additionalCode, 6240, 8880);
    addLineField(2, addHeading(6, u"7.Название проекта:"_s, {7440, 8280, 2535, 255}),
                 {7440, 8520, 5415, 285}, QString());
}

void ConstructorWindow::addHelpButton()
{
    ColouredButton *help = addWindowButton(u"Command4"_s, QString::fromUtf16(HelpCaption), HelpButtonColour,
                                           {3600, 0, 6975, 255});
    connect(help, &QPushButton::clicked, this, &ConstructorWindow::showGuide);
}

void ConstructorWindow::addGenerateButton()
{
    ColouredButton *generate = addWindowButton(u"Command3"_s, QString::fromUtf16(GenerateCaption),
                                               GenerateButtonColour, {0, 9120, 13935, 255});
    connect(generate, &QPushButton::clicked, this, &ConstructorWindow::GenerateSite);
}

ColouredButton *ConstructorWindow::addWindowButton(const QString &name, const QString &caption,
                                                   const QColor &colour, const QRect &place)
{
    auto *button = new ColouredButton(caption, colour, this);
    button->setObjectName(name);
    button->setFont(layoutFont(QString::fromUtf16(WindowFontFamily), WindowFontPoints, true));
    button->setGeometry(twipsRect(place));
    m_tabStops << button;
    return button;
}

QLabel *ConstructorWindow::addHeading(int index, const QString &text, const QRect &place)
{
    QLabel *label = addLabel(controlName("Label1", index), text, place, HeadingColour);
    label->setFont(layoutFont(QString::fromUtf16(HeadingFont), HeadingFontPoints, true, true));
    return label;
}

QLabel *ConstructorWindow::addItemLabel(int index, const QString &text, const QRect &place)
{
    return addLabel(controlName("Label2", index), text, place, ItemLabelColour);
}

// Labels have no background of their own, so the window shows through.
QLabel *ConstructorWindow::addLabel(const QString &name, const QString &text, const QRect &place,
                                    const QColor &colour)
{
    QLabel *label = transparentLabel(name, text, place, colour, this);
    m_labels.push_back(label);
    return label;
}

void ConstructorWindow::addMultiLineField(int index, QLabel *label, const QRect &place, const QString &text)
{
    auto *field = new MultiLineField(this);
    field->setObjectName(controlName("Text1", index));
    nameByLabel(field, label);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setTabChangesFocus(true);
    setBase(field, FieldColour);
    field->setGeometry(twipsRect(place));
    field->setPlainText(text);
    m_multiLineFields.at(index) = field;
    m_tabStops << field;
}

void ConstructorWindow::addLineField(int index, QLabel *label, const QRect &place, const QString &text)
{
    auto *field = new QLineEdit(text, this);
    field->setObjectName(controlName("Text2", index));
    nameByLabel(field, label);
    field->setMaxLength(NoLengthLimit);
    setBase(field, FieldColour);
    field->setGeometry(twipsRect(place));
    m_lineFields.at(index) = field;
    m_tabStops << field;
}

// The box's background is the colour; text typed into it stays there and
// plays no part.
void ConstructorWindow::addColourBox(int index, QLabel *label, int left, int top, ColourValue colour)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(controlName("Text3", index));
    nameByLabel(box, label);
    // A line whose caret was never placed reports its first placement, on
    // the first Tab into it, as a caret move sent before the focus; a screen
    // reader then follows the caret there and never announces the box.
    box->setCursorPosition(0);
    box->setGeometry(twipsRect(left, top, ColourBoxWidth, ColourBoxHeight));
    m_colourBoxes.at(index) = box;

    auto *choose = new PushButton(QString::fromUtf16(ChooseCaption), this);
    choose->setObjectName(controlName("Command2", index));
    choose->setGeometry(twipsRect(left + ColourButtonInset, top, ButtonWidth, ButtonHeight));
    m_chooseButtons.at(index) = choose;
    showColour(box, choose, colour);
    connect(choose, &QPushButton::clicked, this, [this, index] { chooseColour(index); });
    m_tabStops << box << choose;
}


void ConstructorWindow::addSizeBox(int index, QLabel *label, int left, int top, const QStringList &entries,
                                   const QString &text)
{
    auto *box = new QComboBox(this);
    box->setObjectName(controlName("Combo1", index));
    box->setEditable(true);
    // On Linux Qt names a combo box by its value and leaves its label to the
    // label relation; its edit field, where the focus is, carries the name.
    nameByLabel(box, label);
    box->lineEdit()->setAccessibleName(label->text());
    box->lineEdit()->setMaxLength(NoLengthLimit);
    // Only an entry chosen from the list counts as a choice. Qt would also
    // choose the entry whose text was typed once editing finishes (Enter,
    // or leaving the field), and would complete the typing from the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    disconnect(box->lineEdit(), &QLineEdit::editingFinished, box, nullptr);
    box->addItems(entries);
    box->setCurrentIndex(int(entries.indexOf(text)));
    box->setEditText(text);
    setBase(box, FieldColour);
    box->setGeometry(twipsRect(left, top, SizeBoxWidth, SizeBoxHeight));
    connect(box, &QComboBox::activated, this, [this] { RefreshPreview(); });
    m_sizeBoxes.at(index) = box;
    m_tabStops << box;
}

// Every "ввод" refreshes the whole page; it is told by the field it stands on.
void ConstructorWindow::addEnterButton(int index, const QLabel *fieldLabel, int left, int top)
{
    auto *enter = new ColouredButton(QString::fromUtf16(EnterCaption), EnterButtonColour, this);
    enter->setObjectName(controlName("Command1", index));
    enter->setAccessibleDescription(fieldLabel->text());
    enter->setGeometry(twipsRect(left, top, ButtonWidth, ButtonHeight));
    // Released comes just before clicked, so the benchmark's figure holds
    // the page's building too.
    connect(enter, &QPushButton::released, this, [] { trace("input-click"); });
    connect(enter, &QPushButton::clicked, this, [this] { RefreshPreview(); });
    m_tabStops << enter;
}

SiteValues ConstructorWindow::siteValues() const
{
    const auto colour = [this](int index) {
        return toColourValue(m_colourBoxes.at(index)->palette().color(QPalette::Base));
    };
    SiteValues values;
    values.headerText = textWithCrLf(m_multiLineFields.at(0));
    values.headerSize = m_sizeBoxes.at(0)->currentText();
    values.headerColour = colour(0);
    values.shadowSize = m_sizeBoxes.at(1)->currentText();
    values.shadowColour = colour(1);
    values.mainText = textWithCrLf(m_multiLineFields.at(1));
    values.mainTextSize = m_sizeBoxes.at(2)->currentText();
    values.mainTextColour = colour(2);
    values.email = m_lineFields.at(0)->text();
    values.downloadLink = m_lineFields.at(1)->text();
    values.invitationCode = m_lineFields.at(3)->text();
    values.backgroundColour = colour(3);
    values.borderThickness = m_sizeBoxes.at(3)->currentText();
    values.outerBorderColour = colour(4);
    values.innerBorderColour = colour(5);
    values.keywords = textWithCrLf(m_multiLineFields.at(2));
    values.description = textWithCrLf(m_multiLineFields.at(3));
    values.additionalCode = textWithCrLf(m_multiLineFields.at(4));
    return values;
}

std::optional<QString> ConstructorWindow::RefreshPreview()
{
    QString html = BuildSitePage(siteValues());
    if (!ShowHtml(*m_browser, html, m_platform.messages))
        return std::nullopt;
    return html;
}

// The site is the page the preview shows. When infa.html cannot be written,
// the site waits for the next click.
void ConstructorWindow::GenerateSite()
{
    if (const std::optional<QString> page = RefreshPreview())
        WriteSite(*page, m_lineFields.at(2)->text(), m_platform.messages);
}

void ConstructorWindow::chooseColour(int index)
{
    showColour(m_colourBoxes.at(index), m_chooseButtons.at(index), m_colourDialog->run());
    RefreshPreview();
}

bool ConstructorWindow::focusNextPrevChild(bool next)
{
    return moveFocusAlong(m_tabStops, next);
}

void ConstructorWindow::showGuide()
{
    ShowHtml(*m_browser, PageLibrary::constructorGuide(), m_platform.messages);
}
