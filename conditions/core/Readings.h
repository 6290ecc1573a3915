#pragma once

// The readings core of the conditions plug-in: everything the "Chemistry" view needs,
// without widgets.
//
//   ReadingsStore store(dir, tank);                 // dir: the plug-in's TPluginDir
//   store.createTankFolder();
//   LogBook book(dir.BooksDir, "Alkalinity");      // units, current unit, recommended...
//   ReadingsTable t = store.loadReadings("Alkalinity", 2009);   // flags included
//   t.setReading(3, 14, ReadingValue::accept(typedText));       // empty when invalid
//   grid shows ReadingValue::toDisplay(t.reading(m, d)); t.flags(m, d).hasNote/HasDose
//   store.saveCurrentUnitFile(t, "Alkalinity", 2009);           // after each edit
//   store.saveWithUnitFiles(t, "Alkalinity", 2009);             // the 3 s autosave
//   FullSaveResult r = FullSave::run(dir, &log, {tank, "Alkalinity", 2009, openedYear, &t},
//                                    ChartImage::render);       // or the window's chart
//   ReadingsTable dkh; Conversions::ConvertTable(t, dkh, "mEq/L", "dKH");  // converted pages
//   store.SaveNote(...), store.SaveDose(...) (refuses days that do not exist),
//   ReadingsStore::checkDose(...) gives the window's refusal messages.
//   ReportPages(dir, &log).Calculations() / .WaterChange() for the other views.

#include "conditions/core/ChartData.h"
#include "conditions/core/ChartPicture.h"
#include "conditions/core/Conversions.h"
#include "conditions/core/FullSave.h"
#include "conditions/core/LogBook.h"
#include "conditions/core/LogBooks.h"
#include "conditions/core/ReadingValue.h"
#include "conditions/core/ReadingsStore.h"
#include "conditions/core/ReadingsTable.h"
#include "conditions/core/ReportPages.h"
#include "conditions/core/TWebpage.h"
#include "conditions/core/Units.h"

namespace conditions {

} // namespace conditions
