#pragma once

// The readings core of the conditions plug-in: everything the "Chemistry" view needs,
// without widgets.
//
//   ReadingsStore store(dir, tank);                 // dir: the plug-in's TPluginDir
//   store.CreateTankFolder();
//   LogBook book(dir.BooksDir, "Alkalinity");      // units, current unit, recommended...
//   ReadingsTable t = store.LoadReadings("Alkalinity", 2009);   // flags included
//   t.setReading(3, 14, ReadingValue::accept(typedText));       // empty when invalid
//   grid shows ReadingValue::toDisplay(t.reading(m, d)); t.flags(m, d).HasNote/HasDose
//   store.SaveCurrentUnitFile(t, "Alkalinity", 2009);           // after each edit
//   store.SaveWithUnitFiles(t, "Alkalinity", 2009);             // the 3 s autosave
//   FullSaveResult r = FullSave::run(dir, &log, {tank, "Alkalinity", 2009, openedYear, &t},
//                                    ChartImage::render);       // or the window's chart
//   ReadingsTable dkh; Conversions::ConvertTable(t, dkh, "mEq/L", "dKH");  // converted pages
//   store.SaveNote(...), store.SaveDose(...) (refuses days that do not exist),
//   ReadingsStore::CheckDose(...) gives the window's refusal messages.
//   ReportPages(dir, &log).Calculations() / .WaterChange() for the other views.

#include "ChartData.h"
#include "ChartPicture.h"
#include "Conversions.h"
#include "FullSave.h"
#include "LogBook.h"
#include "LogBooks.h"
#include "ReadingValue.h"
#include "ReadingsStore.h"
#include "ReadingsTable.h"
#include "ReportPages.h"
#include "TWebpage.h"
#include "Units.h"
