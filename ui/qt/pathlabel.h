#pragma once

#include <QLabel>

class QFontMetrics;

// A static text of one line that ends in a path ("已保存到 /home/…/双线桥.png"):
// where it is too long for its width, the path loses its middle, never the
// file name. text() and the tool tip keep it whole.
class PathLabel : public QLabel {
    Q_OBJECT

public:
    explicit PathLabel(QWidget* parent);

    // `text` as shown in `width` pixels of `metrics`.
    static QString Elided(const QString& text, const QFontMetrics& metrics, int width);

protected:
    void paintEvent(QPaintEvent* event) override;
};
