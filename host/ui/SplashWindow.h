#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace tidewell {

// The borderless start-up window: picture, status line, version and a thin progress bar.
class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SplashWindow(const QString& versionText, const QString& pictureFile);

    void setProgress(int value);
    void setStatus(const QString& text);
    int progress() const;

private:
    QLabel* lblStatus;
    QLabel* lblVersion;
    QProgressBar* pgBar;
};

} // namespace tidewell
