#pragma once

#include <QColor>
#include <QPushButton>

// A button drawn in its own background colour, exactly, with a raised
// Windows-style edge, and its caption wrapped over as many lines as it needs.
class ColouredButton : public QPushButton
{
    Q_OBJECT
public:
    ColouredButton(const QString &caption, QColor background, QWidget *parent);

    QColor background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background;
};
