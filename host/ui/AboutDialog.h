#pragma once

#include <QDialog>

namespace tidewell {

// "About": version, the maker's home page and the credits of the loaded plug-ins.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    AboutDialog(const QString& versionText, const QString& homePage, const QString& pluginCredits,
                QWidget* parent = nullptr);
    static QString acknowledgements();
};

} // namespace tidewell
