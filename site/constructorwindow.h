// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/platform.h"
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
// Everything lives in the controls; a closed window starts again from the
// defaults.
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
    void createPreview();
    void createFields(const SiteValues &defaults);

    QLabel *addHeading(int index, const QString &text, const QRect &place);
    QLabel *addItemLabel(int index, const QString &text, const QRect &place);
    QLabel *addLabel(const QString &name, const QString &text, const QRect &place, const QColor &colour);
    void addMultiLineField(int index, QLabel *label, const QRect &place, const QString &text);
    void addLineField(int index, QLabel *label, const QRect &place, const QString &text);
    void addColourBox(int index, QLabel *label, int left, int top, ColourValue colour);
    void addSizeBox(int index, QLabel *label, int left, int top, const QStringList &entries,
                    const QString &text);
    void addEnterButton(int index, const QLabel *fieldLabel, int left, int top);
    void addHelpButton();
    void addGenerateButton();
    ColouredButton *addWindowButton(const QString &name, const QString &caption, const QColor &colour,
                                    const QRect &place);
    void chooseColour(int index);
    void showGuide();

    SiteValues siteValues() const;

    Platform m_platform;
    BrowserView *m_browser = nullptr;
    std::unique_ptr<ColourDialog> m_colourDialog; // CD1
    std::array<QPlainTextEdit *, 5> m_multiLineFields{}; // Text1
    std::array<QLineEdit *, 4> m_lineFields{};           // Text2
    std::array<QLineEdit *, 6> m_colourBoxes{};          // Text3
    std::array<QPushButton *, 6> m_chooseButtons{};      // Command2
    std::array<QComboBox *, 4> m_sizeBoxes{};            // Combo1
    std::vector<QLabel *> m_labels;                      // Label1 and Label2
    QList<QWidget *> m_tabStops;                         // in reading order
};
