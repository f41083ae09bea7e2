/*
 * Supplies the board page as it stands after start-up, and wraps the click handlers of the eight
 * choice controls so that a callback receives each control's name before the handler runs.
 */
#include "PageSupport.h"

#include <vector>

#include "TestSupport.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"

std::unique_ptr<TMainForm> ShownPage() {
  auto page = std::make_unique<TMainForm>(nullptr);
  page->Show();
  PumpEvents();
  page->Repaint();
  PumpEvents();
  return page;
}

void ReportChoiceClicks(TMainForm* page, std::function<void(const std::string& name)> report) {
  for (TControl* c :
       std::vector<TControl*>{page->StackType1Radio, page->StackType2Radio, page->ModeRadios1, page->ModeRadios2,
                              page->WirelessCheck1, page->WirelessCheck2, page->WirelessCheck3, page->WirelessCheck4}) {
    const TNotifyEvent rule = c->OnClick();
    const std::string name = c->Name();
    // The old handler is captured by value, so the wrapper can still call it after SetOnClick
    // replaces it.
    c->SetOnClick(TNotifyEvent::Lambda([report, rule, name](TObject* s) {
      report(name);
      rule(s);
    }));
  }
}
