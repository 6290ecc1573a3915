#pragma once

#include <QSyntaxHighlighter>

namespace dayloom {

// Draws the text after "//" silver and italic (and struck out with CrossOut);
// roll-up headers "[name]" bold.
class DoneHighlighter : public QSyntaxHighlighter
{
public:
    explicit DoneHighlighter(QTextDocument* document);
    void setCrossOut(bool crossOut);
    void setHeaders(bool headers);

protected:
    void highlightBlock(const QString& text) override;

private:
    bool m_crossOut = true;
    bool m_headers = false;
};

} // namespace dayloom
