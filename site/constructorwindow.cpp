// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/constructorwindow.h"

#include "facts/accessibletexts.h"
#include "pages/pagelibrary.h"
#include "pages/pageviewer.h"
#include "platform/desktophints.h"
#include "platform/qtcolours.h"
#include "seams/browserview.h"
#include "site/sitegeneration.h"
#include "site/sitepage.h"
#include "trace/trace.h"
#include "widgets/colouredbutton.h"
#include "widgets/fieldlimit.h"
#include "widgets/fonts.h"
#include "widgets/multilinefield.h"
#include "widgets/pushbutton.h"
#include "widgets/tabstops.h"
#include "widgets/twips.h"
#include "widgets/windowlook.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <variant>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView WindowTitle = u"Конструктор Сайтов.";
constexpr QStringView HelpCaption = u"ПОМОЩЬ";
constexpr QStringView GenerateCaption = u"ГЕНЕРИРОВАТЬ САЙТ!";
constexpr QStringView EnterCaption = u"ввод";
constexpr QStringView ChooseCaption = u"выбор";

const QColor WindowColour(0x0D, 0x15, 0x33);
const QColor FieldColour(0xFF, 0xFF, 0x80);
// Typed in every field and colour box, whatever their background.
const QColor FieldTextColour(0x00, 0x00, 0x00);
const QColor HeadingColour(0xFF, 0xFF, 0x00);
const QColor ItemLabelColour(0xFF, 0x80, 0x00);
const QColor EnterButtonColour(0xC0, 0xFF, 0xC0);
// The captions of the buttons drawn in their own colour.
const QColor ButtonTextColour(0x00, 0x00, 0x00);
const QColor HelpButtonColour(0x00, 0xC0, 0xC0);
const QColor GenerateButtonColour(0xC0, 0x40, 0x00);

constexpr QStringView HeadingFont = u"Verdana";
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

constexpr QRect colourBoxAt(int left, int top)
{
    return {left, top, ColourBoxWidth, ColourBoxHeight};
}

constexpr QRect sizeBoxAt(int left, int top)
{
    return {left, top, SizeBoxWidth, SizeBoxHeight};
}

QStringList numbers(std::initializer_list<int> values)
{
    QStringList texts;
    for (int value : values)
        texts << QString::number(value);
    return texts;
}

const QStringList HeaderSizes = numbers({6,  8,  10, 12, 14,  16,  18,  22,  28,  32,  36,  42,  48,
                                         56, 64, 72, 88, 100, 120, 140, 160, 180, 200, 220, 240, 260});
const QStringList ShadowSizes =
        numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 22, 28, 32, 36, 42, 48, 56, 64});
const QStringList MainTextSizes = numbers({1, 2, 3, 4, 5, 6, 7});
const QStringList BorderThicknesses = numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 22, 28, 32, 36});

// The box's background shows the colour; a screen reader, which cannot see
// it, is told it in the page's notation, by the box and by its "выбор",
// which has the focus again when a newly chosen colour shows.
void showColour(QLineEdit *box, QPushButton *choose, ColourValue colour)
{
    setFieldColours(box, toQColor(colour), FieldTextColour);
    const QString notation = RGB2Hex(colour);
    box->setAccessibleDescription(notation);
    choose->setAccessibleDescription(box->accessibleName() + u' ' + notation);
}

enum class LabelKind {
    Heading, // Label1(i), a section's
    Item,    // Label2(i)
};

enum class FieldKind {
    MultiLine,   // Text1(i)
    Line,        // Text2(i)
    SizeBox,     // Combo1(i), editable, with its list
    ColourBox,   // Text3(i), with its "выбор" Command2(i)
    ProjectName, // Text2(i), read only when the site is generated
};

// A "ввод" Command1(i); a screen reader is told the field it acts for.
struct EnterButton {
    int index;
    QPoint place;             // in twips
    QStringView actsFor = {}; // that field's label, when it is not this row's
};

constexpr QStringView MainTextLabel = u"2.1. Набор основного текста:";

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

struct ConstructorWindow::Label {
    LabelKind kind;
    int index; // in its control array
    QStringView text;
    QRect place; // in twips
};

// A row of the layout: the label, the field it names, the page's value that
// the field fills, and the "ввод" that stands on it.
struct ConstructorWindow::FieldRow {
    std::optional<Label> heading = {}; // of the section that the row opens
    Label label;
    FieldKind kind;
    int index;   // in the field's control array
    QRect place; // in twips
    std::variant<std::monostate, SiteText, SiteColour> fills = {};
    const QStringList *entries = nullptr; // a size box's list
    std::optional<EnterButton> enter = {};
};

ConstructorWindow::ConstructorWindow(const Platform &platform, QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowCloseButtonHint),
      m_platform(platform), m_messages(platform.makeMessages(this))
{
    dressWindow(this, u"Form10"_s, WindowTitle.toString(), WindowColour);
    resize(pixelsFromTwips(ClientWidth), pixelsFromTwips(ClientHeight));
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
    m_multiLineFields.constFirst().first->setFocus(); // the header: the participant can type at once

    RefreshPreview();
}

ConstructorWindow::~ConstructorWindow() = default;

void ConstructorWindow::createPreview()
{
    m_browser = m_platform.makeBrowser(this);
    m_browser->setObjectName(u"WB"_s);
    m_browser->setAccessibleName(AccessibleText::PreviewView.toString());
    m_browser->setGeometry(rectFromTwips(120, 120, 13935, 3375));
    m_tabStops << m_browser;
}

// In the order of the layout, which is also the order of the Tab key.
void ConstructorWindow::createFields(const SiteValues &defaults)
{
    using enum LabelKind;
    using enum FieldKind;
    static const FieldRow rows[] = {
            {.heading = Label{Heading, 0, u"1. Заголовок сайта:", {120, 3600, 2535, 255}},
             .label = {Item, 0, u"1.1. Текст заголовка сайта:", {120, 3840, 2295, 255}},
             .kind = MultiLine,
             .index = 0,
             .place = {2400, 3600, 11655, 435},
             .fills = &SiteValues::headerText,
             .enter = EnterButton{0, {12960, 3840}}},
            {.label = {Item, 1, u"1.2. Размер текста (1-260):", {120, 4080, 2055, 255}},
             .kind = SizeBox,
             .index = 0,
             .place = sizeBoxAt(2160, 4080),
             .fills = &SiteValues::headerSize,
             .entries = &HeaderSizes},
            {.label = {Item, 2, u"1.3. Цвет текста:", {2880, 4080, 1455, 255}},
             .kind = ColourBox,
             .index = 0,
             .place = colourBoxAt(4200, 4080),
             .fills = &SiteValues::headerColour},
            {.label = {Item, 3, u"1.4. Размер тени (1-64):", {5520, 4080, 1815, 255}},
             .kind = SizeBox,
             .index = 1,
             .place = sizeBoxAt(7320, 4080),
             .fills = &SiteValues::shadowSize,
             .entries = &ShadowSizes},
            {.label = {Item, 4, u"1.5. Цвет тени:", {8040, 4080, 1335, 255}},
             .kind = ColourBox,
             .index = 1,
             .place = colourBoxAt(9240, 4080),
             .fills = &SiteValues::shadowColour},

            {.heading = Label{Heading, 1, u"2. Основной текст:", {120, 4440, 2295, 255}},
             .label = {Item, 5, MainTextLabel, {120, 4680, 2535, 255}},
             .kind = MultiLine,
             .index = 1,
             .place = {2400, 4440, 11655, 1455},
             .fills = &SiteValues::mainText},
            {.label = {Item, 6, u"2.2. Размер текста:", {120, 4920, 2535, 255}},
             .kind = SizeBox,
             .index = 2,
             .place = sizeBoxAt(1680, 4920),
             .fills = &SiteValues::mainTextSize,
             .entries = &MainTextSizes},
            // The main text's "ввод" stands at the field's foot, level with 2.3,
            // so Tab reaches it after 2.3.
            {.label = {Item, 7, u"2.3. Цвет текста:", {120, 5280, 2535, 255}},
             .kind = ColourBox,
             .index = 2,
             .place = colourBoxAt(1080, 5520),
             .fills = &SiteValues::mainTextColour,
             .enter = EnterButton{1, {12960, 5640}, MainTextLabel}},

            {.heading = Label{Heading, 2, u"3. Вводимые данные:", {120, 6000, 2535, 255}},
             .label = {Item, 8, u"3.1. Email:", {120, 6240, 1215, 255}},
             .kind = Line,
             .index = 0,
             .place = {960, 6240, 5415, 285},
             .fills = &SiteValues::email,
             .enter = EnterButton{2, {5640, 6360}}},
            {.label = {Item, 9, u"3.2. Ссылка для скачивания:", {6480, 6240, 2295, 375}},
             .kind = Line,
             .index = 1,
             .place = {8760, 6240, 5295, 285},
             .fills = &SiteValues::downloadLink,
             .enter = EnterButton{3, {13320, 6360}}},
            {.label = {Item, 16, u"3.3. Код приглашения:", {120, 6600, 2295, 255}},
             .kind = Line,
             .index = 3,
             .place = {1800, 6600, 12255, 285},
             .fills = &SiteValues::invitationCode},

            {.heading = Label{Heading, 3, u"4. Оформление страницы:", {120, 6960, 3255, 255}},
             .label = {Item, 10, u"4.1. Цвет фона:", {3120, 7080, 1455, 255}},
             .kind = ColourBox,
             .index = 3,
             .place = colourBoxAt(4320, 7080),
             .fills = &SiteValues::backgroundColour},
            {.label = {Item, 11, u"4.2. Толщина обрамления:", {5400, 7080, 2895, 255}},
             .kind = SizeBox,
             .index = 3,
             .place = sizeBoxAt(7440, 7080),
             .fills = &SiteValues::borderThickness,
             .entries = &BorderThicknesses},
            {.label = {Item, 12, u"4.3. Цвет обрамления (снаружи):", {8160, 7080, 2535, 255}},
             .kind = ColourBox,
             .index = 4,
             .place = colourBoxAt(10680, 7080),
             .fills = &SiteValues::outerBorderColour},
            {.label = {Item, 13, u"4.4. ...(внутри):", {11640, 7080, 1095, 255}},
             .kind = ColourBox,
             .index = 5,
             .place = colourBoxAt(12840, 7080),
             .fills = &SiteValues::innerBorderColour},

            {.heading = Label{Heading, 4, u"5. Скрытый текст (МЕТА-ТЕГИ):", {120, 7440, 3975, 255}},
             .label = {Item, 14, u"5.1. Ключевые слова:", {3720, 7560, 2535, 255}},
             .kind = MultiLine,
             .index = 2,
             .place = {0, 7800, 7215, 435},
             .fills = &SiteValues::keywords},
            {.label = {Item, 15, u"5.2. Описание:", {7440, 7560, 2535, 255}},
             .kind = MultiLine,
             .index = 3,
             .place = {7440, 7800, 6615, 405},
             .fills = &SiteValues::description},

            {.label = {Heading, 5, u"6. Дополнительный код:", {120, 8280, 2895, 375}},
             .kind = MultiLine,
             .index = 4,
             .place = {0, 8520, 7215, 435},
             .fills = &SiteValues::additionalCode,
             .enter = EnterButton{4, {6240, 8880}}},

            {.label = {Heading, 6, u"7.Название проекта:", {7440, 8280, 2535, 255}},
             .kind = ProjectName,
             .index = 2,
             .place = {7440, 8520, 5415, 285}},
    };
    for (const FieldRow &row : rows)
        addRow(row, defaults);
}

// Every field but the project name is tied to the page's value it fills.
void ConstructorWindow::addRow(const FieldRow &row, const SiteValues &defaults)
{
    if (row.heading)
        addLabel(*row.heading);
    QLabel *label = addLabel(row.label);
    const auto text = [&row] { return std::get<SiteText>(row.fills); };
    switch (row.kind) {
    case FieldKind::MultiLine:
        m_multiLineFields.append({addMultiLineField(row.index, label, row.place, defaults.*text()), text()});
        break;
    case FieldKind::Line:
        m_lineFields.append({addLineField(row.index, label, row.place, defaults.*text()), text()});
        break;
    case FieldKind::SizeBox:
        m_sizeBoxes.append({addSizeBox(row.index, label, row.place, *row.entries, defaults.*text()), text()});
        break;
    case FieldKind::ColourBox: {
        const SiteColour fills = std::get<SiteColour>(row.fills);
        addColourBox(row.index, label, row.place, fills, defaults.*fills);
        break;
    }
    case FieldKind::ProjectName:
        m_projectName = addLineField(row.index, label, row.place, QString());
        break;
    }
    if (row.enter)
        addEnterButton(row.enter->index, row.enter->actsFor.isEmpty() ? label->text() : row.enter->actsFor.toString(),
                       row.enter->place);
}

void ConstructorWindow::addHelpButton()
{
    ColouredButton *help =
            addWindowButton(u"Command4"_s, HelpCaption.toString(), HelpButtonColour, {3600, 0, 6975, 255});
    connect(help, &QPushButton::clicked, this, &ConstructorWindow::showGuide);
}

void ConstructorWindow::addGenerateButton()
{
    ColouredButton *generate =
            addWindowButton(u"Command3"_s, GenerateCaption.toString(), GenerateButtonColour, {0, 9120, 13935, 255});
    connect(generate, &QPushButton::clicked, this, &ConstructorWindow::GenerateSite);
}

ColouredButton *ConstructorWindow::addWindowButton(const QString &name, const QString &caption, const QColor &colour,
                                                   const QRect &place)
{
    auto *button = new ColouredButton(caption, colour, ButtonTextColour, this);
    button->setObjectName(name);
    button->setFont(layoutFont(WindowFontFamily.toString(), WindowFontPoints, true));
    button->setGeometry(rectFromTwips(place));
    m_tabStops << button;
    return button;
}

QLabel *ConstructorWindow::addLabel(const Label &label)
{
    if (label.kind == LabelKind::Item)
        return addLabel(controlName("Label2", label.index), label.text.toString(), label.place, ItemLabelColour);
    QLabel *heading = addLabel(controlName("Label1", label.index), label.text.toString(), label.place, HeadingColour);
    heading->setFont(layoutFont(HeadingFont.toString(), HeadingFontPoints, true, true));
    return heading;
}

// Labels have no background of their own, so the window shows through.
QLabel *ConstructorWindow::addLabel(const QString &name, const QString &text, const QRect &place, const QColor &colour)
{
    QLabel *label = transparentLabel(name, text, place, colour, this);
    m_labels.push_back(label);
    return label;
}

QPlainTextEdit *ConstructorWindow::addMultiLineField(int index, QLabel *label, const QRect &place, const QString &text)
{
    auto *field = new MultiLineField(this);
    field->setObjectName(controlName("Text1", index));
    nameByLabel(field, label);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setTabChangesFocus(true);
    setFieldColours(field, FieldColour, FieldTextColour);
    field->setGeometry(rectFromTwips(place));
    field->setPlainText(text);
    m_tabStops << field;
    return field;
}

QLineEdit *ConstructorWindow::addLineField(int index, QLabel *label, const QRect &place, const QString &text)
{
    auto *field = new QLineEdit(text, this);
    field->setObjectName(controlName("Text2", index));
    nameByLabel(field, label);
    field->setMaxLength(NoLengthLimit);
    setFieldColours(field, FieldColour, FieldTextColour);
    field->setGeometry(rectFromTwips(place));
    m_tabStops << field;
    return field;
}

// The box's background is the colour; text typed into it stays there and
// plays no part.
void ConstructorWindow::addColourBox(int index, QLabel *label, const QRect &place, SiteColour fills, ColourValue colour)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(controlName("Text3", index));
    nameByLabel(box, label);
    // A line whose caret was never placed reports its first placement, on
    // the first Tab into it, as a caret move sent before the focus; a screen
    // reader then follows the caret there and never announces the box.
    box->setCursorPosition(0);
    box->setGeometry(rectFromTwips(place));

    auto *choose = new PushButton(ChooseCaption.toString(), this);
    choose->setObjectName(controlName("Command2", index));
    const QRect choosePlace(place.left() + ColourButtonInset, place.top(), ButtonWidth, ButtonHeight);
    choose->setGeometry(rectFromTwips(choosePlace));
    showColour(box, choose, colour);
    m_colourFields.at(index) = {box, choose, fills, colour};
    connect(choose, &QPushButton::clicked, this, [this, index] { chooseColour(index); });
    m_tabStops << box << choose;
}

QComboBox *ConstructorWindow::addSizeBox(int index, QLabel *label, const QRect &place, const QStringList &entries,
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
    setFieldColours(box, FieldColour, FieldTextColour);
    box->setGeometry(rectFromTwips(place));
    connect(box, &QComboBox::activated, this, [this] { RefreshPreview(); });
    m_tabStops << box;
    return box;
}

// Every "ввод" refreshes the whole page; it is told by the field it stands on.
void ConstructorWindow::addEnterButton(int index, const QString &fieldLabel, const QPoint &place)
{
    auto *enter = new ColouredButton(EnterCaption.toString(), EnterButtonColour, ButtonTextColour, this);
    enter->setObjectName(controlName("Command1", index));
    enter->setAccessibleDescription(fieldLabel);
    enter->setGeometry(rectFromTwips(place.x(), place.y(), ButtonWidth, ButtonHeight));
    // Released comes just before clicked, so the benchmark's figure holds
    // the page's building too.
    connect(enter, &QPushButton::released, this, [] { trace("input-click"); });
    connect(enter, &QPushButton::clicked, this, [this] { RefreshPreview(); });
    m_tabStops << enter;
}

SiteValues ConstructorWindow::siteValues() const
{
    SiteValues values;
    for (const auto &[field, fills] : m_multiLineFields)
        values.*fills = textWithCrLf(field);
    for (const auto &[field, fills] : m_lineFields)
        values.*fills = field->text();
    for (const auto &[box, fills] : m_sizeBoxes)
        values.*fills = box->currentText();
    for (const ColourField &field : m_colourFields)
        values.*field.fills = field.colour;
    return values;
}

std::optional<QString> ConstructorWindow::RefreshPreview()
{
    QString html = BuildSitePage(siteValues());
    if (!ShowHtml(*m_browser, html, *m_messages))
        return std::nullopt;
    return html;
}

// The site is the page the preview shows. When infa.html cannot be written,
// the site waits for the next click.
void ConstructorWindow::GenerateSite()
{
    if (const std::optional<QString> page = RefreshPreview())
        writeSite(*page, m_projectName->text(), *m_messages);
}

void ConstructorWindow::chooseColour(int index)
{
    ColourField &field = m_colourFields.at(index);
    field.colour = m_colourDialog->run();
    showColour(field.box, field.choose, field.colour);
    RefreshPreview();
}

bool ConstructorWindow::focusNextPrevChild(bool next)
{
    return focusNextPrevStop(m_tabStops, next);
}

void ConstructorWindow::showGuide()
{
    ShowHtml(*m_browser, PageLibrary::constructorGuide(), *m_messages);
}
