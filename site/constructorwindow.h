// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seams/platform.h"
#include "site/sitevalues.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class BrowserView;
class ColouredButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Form10, the site constructor: the fields of the promotional page under a
// live preview in the window's own browser WB. The preview follows the
// fields only on the refreshing events (a "ввод" button, a colour chosen, a
// list entry chosen in a combo box), never while the participant types.
// The texts live in the controls, the chosen colours in the window; a
// closed window starts again from the defaults.
class ConstructorWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ConstructorWindow(const Platform &platform, QWidget *parent = nullptr);
    ~ConstructorWindow() override;

    // Builds the page from the fields, shows it in WB and returns the very
    // text shown; nothing if infa.html could not be written, and then the
    // participant has had the one message about it.
    std::optional<QString> RefreshPreview();

    // Refreshes the preview, then writes the site under the project name;
    // a preview that could not be written stops it.
    void GenerateSite();

    BrowserView *browser() const { return m_browser; }

protected:
    bool focusNextPrevChild(bool next) override;

private:
    using SiteText = QString SiteValues::*;
    using SiteColour = ColourValue SiteValues::*;
    struct Label;
    struct FieldRow; // of the layout's table, in constructorwindow.cpp

    // A colour box shows its colour; the colour itself is the window's.
    struct ColourField {
        QLineEdit *box = nullptr;
        QPushButton *choose = nullptr; // Command2(i), its "выбор"
        SiteColour fills = nullptr;
        ColourValue colour = 0;
    };

    void createPreview();
    void createFields(const SiteValues &defaults);
    void addRow(const FieldRow &row, const SiteValues &defaults);

    QLabel *addLabel(const Label &label);
    QLabel *addLabel(const QString &name, const QString &text, const QRect &place, const QColor &colour);
    QPlainTextEdit *addMultiLineField(int index, QLabel *label, const QRect &place, const QString &text);
    QLineEdit *addLineField(int index, QLabel *label, const QRect &place, const QString &text);
    void addColourBox(int index, QLabel *label, const QRect &place, SiteColour fills, ColourValue colour);
    QComboBox *addSizeBox(int index, QLabel *label, const QRect &place, const QStringList &entries,
                          const QString &text);
    void addEnterButton(int index, const QString &fieldLabel, const QPoint &place);
    void addHelpButton();
    void addGenerateButton();
    ColouredButton *addWindowButton(const QString &name, const QString &caption, const QColor &colour,
                                    const QRect &place);
    void chooseColour(int index);
    void showGuide();

    SiteValues siteValues() const;

    Platform m_platform;
    std::unique_ptr<Messages> m_messages;
    BrowserView *m_browser = nullptr;
    std::unique_ptr<ColourDialog> m_colourDialog; // CD1
    // The fields that the page is built from, each with the value it fills.
    QList<std::pair<QPlainTextEdit *, SiteText>> m_multiLineFields; // Text1
    QList<std::pair<QLineEdit *, SiteText>> m_lineFields;           // Text2, all but the project name
    QList<std::pair<QComboBox *, SiteText>> m_sizeBoxes;            // Combo1
    std::array<ColourField, 6> m_colourFields{};                    // Text3
    QLineEdit *m_projectName = nullptr;                             // Text2(2)
    std::vector<QLabel *> m_labels;                                 // Label1 and Label2
    QList<QWidget *> m_tabStops;                                    // in reading order
};
