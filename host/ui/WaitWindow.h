#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace tidewell {

// A small window that says what long work is under way ("Loading ..." + file).
class WaitWindow : public QWidget
{
    Q_OBJECT
public:
    explicit WaitWindow(QWidget* parent = nullptr);
    // An empty text closes the window.
    void busy(const QString& text);
    void progress(int percent);

private:
    QLabel* m_text;
    QProgressBar* m_bar;
};

} // namespace tidewell
