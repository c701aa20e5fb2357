// The program's own picture window: a material's photo shown full screen on a black ground,
// scaled to fit. Any click or key closes it. It reads the picture file itself, so a folder
// with blanks in its name is as good as any, and no other program is started.
#pragma once

#include <QImage>
#include <QWidget>

class PhotoWindow : public QWidget {
    Q_OBJECT
public:
    explicit PhotoWindow(QWidget* parent = nullptr);

    // Loads the picture and shows the window full screen; false (nothing shown) when the file
    // is not a picture.
    bool showPhoto(const QString& path);
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage image_;
};
