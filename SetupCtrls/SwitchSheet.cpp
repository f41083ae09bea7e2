/*
 * Turns a board page's switches into a settings sheet, either as text or printed. Each switch
 * pairs a name with a highlight circle, whose title and radio panel supply the content.
 * PanelChoices walks a panel's controls depth first to say what is chosen, and RenderPanel paints
 * the panel into a bitmap for the printed page. Text and Print both work through a list of
 * indexes, All for every switch or a single index, and the sheet forgets a circle when it is
 * freed.
 */
#include "SwitchSheet.h"

#include <algorithm>

#include "BoardHighlight.h"
#include "DipSwitch.h"
#include "RadioPanel.h"
#include "platform/ExtCtrls.h"
#include "platform/Printers.h"
#include "platform/StdCtrls.h"

// --- what a panel shows ------------------------------------------------------

namespace {

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
  std::string s;
  // No separator goes before the first part, and an empty list gives an empty string.
  for (size_t i = 0; i < parts.size(); ++i) s += (i ? separator : "") + parts[i];
  return s;
}

// The caption that names a group of choices: a group box's (not a radio
// group's, whose buttons are its items).
std::string GroupCaption(const TWinControl* parent) {
  // A radio group is itself a group box, so it is excluded here. Its caption is said together with
  // its chosen item instead.
  if (dynamic_cast<const TCustomGroupBox*>(parent) && !dynamic_cast<const TCustomRadioGroup*>(parent))
    return PlainCaption(parent->Caption());
  return {};
}

// The children in reading order: windowless ones as they came, then
// windowed ones in tab order.
std::vector<TControl*> ReadingOrder(const TWinControl* parent) {
  std::vector<TControl*> order(parent->WindowlessChildren().begin(), parent->WindowlessChildren().end());
  std::vector<TWinControl*> windowed;
  for (int i = 0; i < parent->ControlCount(); ++i)
    if (auto* w = dynamic_cast<TWinControl*>(parent->Controls(i))) windowed.push_back(w);
  std::stable_sort(windowed.begin(), windowed.end(), [](const TWinControl* a, const TWinControl* b) {
    // Casting to unsigned turns a tab order of -1 into the largest value, so those controls sort
    // last. stable_sort keeps equal tab orders in child order.
    const unsigned ta = static_cast<unsigned>(a->TabOrder()), tb = static_cast<unsigned>(b->TabOrder());
    return ta < tb;  // controls outside the tab order (-1) last
  });
  order.insert(order.end(), windowed.begin(), windowed.end());
  return order;
}

void Collect(const TWinControl* parent, std::vector<std::string>& lines) {
  const std::string group = GroupCaption(parent);
  // The prefix belongs to this level only; a nested container builds its own from its own caption.
  const std::string prefix = group.empty() ? "" : group + ": ";
  size_t boxesLine = std::string::npos;
  std::vector<std::string> checked;
  for (TControl* c : ReadingOrder(parent)) {
    if (!c->Visible()) continue;
    // Drawings and radio groups are tested before the generic windowed case, so neither is
    // descended into.
    if (auto* dips = dynamic_cast<TDipSwitch*>(c)) {
      lines.push_back(dips->AccessibleName() + ": " + dips->AccessibleDescription());
    } else if (auto* radios = dynamic_cast<TCustomRadioGroup*>(c)) {
      const int i = radios->ItemIndex();
      // A group with no choice (-1), or with an index past its items, says nothing.
      if (i >= 0 && i < radios->Items()->Count())
        lines.push_back(PlainCaption(radios->Caption()) + ": " + PlainCaption(radios->Items()->Get(i)));
    } else if (auto* radio = dynamic_cast<TRadioButton*>(c)) {
      if (radio->Checked()) lines.push_back(prefix + PlainCaption(radio->Caption()));
    } else if (auto* box = dynamic_cast<TCustomCheckBox*>(c)) {
      if (group.empty()) {
        if (box->Checked()) lines.push_back(PlainCaption(box->Caption()));
        continue;
      }
      // The group box's boxes make one line, where its first box stands.
      if (boxesLine == std::string::npos) {
        // An empty placeholder keeps the group's spot among the lines. It is filled in at the end,
        // after nested containers have added theirs.
        boxesLine = lines.size();
        lines.emplace_back();
      }
      if (box->Checked()) checked.push_back(PlainCaption(box->Caption()));
    } else if (auto* inner = dynamic_cast<TWinControl*>(c)) {
      Collect(inner, lines);
    }
  }
  // Example: in "Options", Logging and Alarms checked and Trace not give "Options: Logging,
  // Alarms"; with none checked, "Options: none".
  if (boxesLine != std::string::npos) lines[boxesLine] = prefix + (checked.empty() ? "none" : Join(checked, ", "));
}

}  // namespace

std::vector<std::string> PanelChoices(const TWinControl* panel) {
  std::vector<std::string> lines;
  // A null panel yields no lines.
  if (panel) Collect(panel, lines);
  return lines;
}

std::unique_ptr<TBitmap> RenderPanel(TWinControl* panel, double ratio) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf32bit);
  // The bitmap is sized in the panel's logical pixels at the given ratio, and PaintTo draws the
  // panel from its origin.
  bitmap->SetPixelRatio(ratio);
  bitmap->SetSize(panel->Width(), panel->Height());
  panel->PaintTo(bitmap->Canvas(), 0, 0);
  return bitmap;
}

// --- the sheet -----------------------------------------------------------------

TSwitchSheet::TSwitchSheet(TComponent* owner) : TComponent(owner) {}

TSwitchSheet::~TSwitchSheet() { Destroying(); }

void TSwitchSheet::AddSwitch(const std::string& name, TBoardHighlight* highlight) {
  // A null circle is ignored. The same circle added twice appears twice, and both entries go when
  // it is freed.
  if (!highlight) return;
  FSwitches.push_back({name, highlight});
  // A circle owned elsewhere may end first; the sheet hears of it.
  highlight->FreeNotification(this);
}

// at() throws std::out_of_range for an index outside the list.
const std::string& TSwitchSheet::SwitchName(int index) const { return FSwitches.at(static_cast<size_t>(index)).Name; }

TBoardHighlight* TSwitchSheet::SwitchHighlight(int index) const {
  return FSwitches.at(static_cast<size_t>(index)).Highlight;
}

int TSwitchSheet::SwitchOfPanel(const TControl* panel) const {
  for (size_t i = 0; i < FSwitches.size(); ++i)
    if (panel && FSwitches[i].Highlight->RadioPanel() == panel) return static_cast<int>(i);
  return -1;
}

void TSwitchSheet::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  // Later switches' indexes shift down by the number of entries removed.
  FSwitches.erase(std::remove_if(FSwitches.begin(), FSwitches.end(),
                                 [component](const TSwitch& s) { return s.Highlight == component; }),
                  FSwitches.end());
}

std::vector<int> TSwitchSheet::All() const {
  std::vector<int> all;
  for (int i = 0; i < SwitchCount(); ++i) all.push_back(i);
  return all;
}

std::string TSwitchSheet::Heading() const {
  // For example, "Main board" gives "Main board switch settings", and an empty name gives "Switch
  // settings".
  return FBoardName.empty() ? "Switch settings" : FBoardName + " switch settings";
}

std::string TSwitchSheet::Text() const { return TextOf(All()); }

std::string TSwitchSheet::Text(int index) const { return TextOf({index}); }

std::string TSwitchSheet::TextOf(const std::vector<int>& switches) const {
  std::string text = Heading() + "\n";
  for (int i : switches) {
    // at() makes an out-of-range index throw before the text is returned.
    const TSwitch& s = FSwitches.at(static_cast<size_t>(i));
    text += "\n" + s.Name + ": " + s.Highlight->PlainTitle() + "\n";
    for (const std::string& line : PanelChoices(s.Highlight->RadioPanel())) text += "  " + line + "\n";
  }
  return text;
}

// --- on paper ------------------------------------------------------------------

namespace {
// The sheet's layout, in logical pixels (96 to the inch).
constexpr int kHeadingGap = 6;      // below the heading, above its rule
constexpr int kRuleGap = 18;        // below the rule
constexpr int kTitleGap = 6;        // below a switch's title
constexpr int kTextGap = 24;        // between a panel and its text
constexpr int kMinTextWidth = 240;  // text narrower than this goes below the panel
constexpr int kSwitchGap = 28;      // between switches

void UseFont(TPrinter* printer, int size, bool bold) {
  TFont* f = printer->Canvas()->Font();
  f->SetName("Arial");
  f->SetSize(size);
  // Every call sets all four attributes, so the previous size or weight never carries over to the
  // next text.
  f->SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{});
  f->SetColor(clBlack);
}
}  // namespace

std::vector<TSheetPlacement> TSwitchSheet::Print(TPrinter* printer) const { return PrintOf(printer, All()); }

std::vector<TSheetPlacement> TSwitchSheet::Print(TPrinter* printer, int index) const {
  return PrintOf(printer, {index});
}

std::vector<TSheetPlacement> TSwitchSheet::PrintOf(TPrinter* printer, const std::vector<int>& switches) const {
  std::vector<TSheetPlacement> placed;
  // The title is set before BeginDoc, so the document is named by the heading.
  printer->SetTitle(Heading());
  printer->BeginDoc();
  try {
    TPrinterCanvas* canvas = printer->Canvas();
    const int width = printer->PageWidth(), height = printer->PageHeight();
    // tfNoPrefix draws & characters as they are rather than as underline marks.
    const TTextFormat wrapped{tfWordBreak, tfNoPrefix};
    UseFont(printer, 16, true);
    // y moves down by what DrawText returns for the heading plus 6. A 1-pixel black rule is filled
    // there, and 18 more pixels are skipped.
    int y = canvas->DrawText(Rect(0, 0, width, height), Heading(), wrapped) + kHeadingGap;
    canvas->Brush()->SetColor(clBlack);
    canvas->FillRect(Rect(0, y, width, y + 1));
    y += kRuleGap;
    bool first = true;
    for (int i : switches) {
      const TSwitch& s = FSwitches.at(static_cast<size_t>(i));
      TRadioPanel* panel = s.Highlight->RadioPanel();
      const std::string title = s.Name + ": " + s.Highlight->PlainTitle();
      std::string lines;
      for (const std::string& line : PanelChoices(panel)) lines += (lines.empty() ? "" : "\n") + line;
      // A circle without a panel still gets its title and an empty placement rectangle.
      std::unique_ptr<TBitmap> drawing = panel ? RenderPanel(panel, printer->PixelRatio()) : nullptr;
      const int pw = drawing ? drawing->Width() : 0, ph = drawing ? drawing->Height() : 0;
      // The text beside the panel where there is room, else below it.
      const bool beside = width - pw - kTextGap >= kMinTextWidth;
      const int textLeft = beside && pw ? pw + kTextGap : 0;
      UseFont(printer, 12, true);
      const int titleHeight = canvas->MeasureText(title, width).Y;
      UseFont(printer, 10, false);
      // Measured at the same width it is drawn in, so the height matches what is printed.
      const int textHeight = lines.empty() ? 0 : canvas->MeasureText(lines, width - textLeft).Y;
      // Beside means the taller of panel and text. Below means panel, then a 6-pixel gap only if
      // there is a panel, then text.
      const int body = beside ? std::max(ph, textHeight) : ph + (ph ? kTitleGap : 0) + textHeight;
      // A switch starts a new page when it does not fit on this one's rest.
      if (!first && y + titleHeight + kTitleGap + body > height) {
        printer->NewPage();
        y = 0;
      }
      first = false;
      UseFont(printer, 12, true);
      y += canvas->DrawText(Rect(0, y, width, height), title, wrapped) + kTitleGap;
      if (drawing) canvas->Draw(0, y, drawing.get());
      // Recorded after any page break, so the page number is the one the panel was drawn on.
      placed.push_back({printer->PageNumber(), Bounds(0, y, pw, ph)});
      const int textTop = beside ? y : y + ph + (ph ? kTitleGap : 0);
      UseFont(printer, 10, false);
      if (!lines.empty()) canvas->DrawText(Rect(textLeft, textTop, width, height), lines, wrapped);
      y += body + kSwitchGap;
    }
    printer->EndDoc();
  } catch (...) {
    if (printer->Printing()) printer->Abort();
    throw;
  }
  return placed;
}
