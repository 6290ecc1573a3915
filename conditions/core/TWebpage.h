#pragma once

#include "plugin_kit/ReportPage.h"

namespace conditions {

// A report page of the conditions plug-in: the shared page frame with its own style sheet.
class TWebpage : public plugin_kit::ReportPage
{
public:
    TWebpage() : plugin_kit::ReportPage(QStringLiteral("theme/conditions.css")) {}
};

} // namespace conditions
