#pragma once

#include <QFrame>

#include "draw/drawlist.h"

// A picture control: the DrawList its dialog handed over, on paper, scaled
// down to fit and centred (FitPicture).
class PictureWidget : public QFrame {
    Q_OBJECT

public:
    explicit PictureWidget(QWidget* parent);

    void SetPicture(const korvel::DrawList& picture);
    const korvel::DrawList& Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    korvel::DrawList m_picture;
};
