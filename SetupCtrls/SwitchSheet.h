#pragma once
// The technician's sheet of a board page's switch settings: the board's name,
// then per switch the name printed beside it on the board, its title, the
// levers of its drawing and the choices made on its panel. As plain text (for
// the clipboard, a work order, an e-mail) and on paper, where each panel is
// drawn as its popup shows it, through the screen's paint path at the
// printer's resolution. The board page gives the names; what the sheet says
// of a panel it reads from the panel's own controls.

#include <memory>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Classes.h"
#include "platform/Controls.h"

class TBoardHighlight;
class TPrinter;

// What a panel shows, one line each, in reading order (windowless controls as
// they came, then windowed ones in tab order, depth first):
// - a switch drawing: its name and levers as a screen reader hears them
//   ("DIP switch: lever 1 OFF, lever 2 ON");
// - a checked radio button: its caption, after the caption of the group box
//   it stands in ("Fast mode");
// - a radio group with a choice: "caption: item" ("Port A: Serial");
// - the check boxes of a group box: "caption: " and the checked ones, or
//   "none" ("Options: Logging, Alarms"); a check box outside a group box
//   when checked: its caption.
// Only what is chosen is said; hidden controls say nothing.
std::vector<std::string> PanelChoices(const TWinControl* panel);

// The panel drawn as on the screen into a new bitmap of the given pixel ratio
// (device pixels per logical pixel), through the same paint path.
std::unique_ptr<TBitmap> RenderPanel(TWinControl* panel, double ratio);

// Where the sheet put a switch's panel: its page (1 first) and its rectangle
// in logical pixels from the printable area's top-left corner.
struct TSheetPlacement {
  int Page = 0;
  TRect Panel;
};

class TSwitchSheet : public TComponent {
  T_CLASS(TSwitchSheet, TComponent)
 public:
  explicit TSwitchSheet(TComponent* owner);
  ~TSwitchSheet() override;

  // The board's name, the sheet's heading.
  const std::string& BoardName() const { return FBoardName; }
  void SetBoardName(const std::string& name) { FBoardName = name; }
  // A switch, in the sheet's order: the name printed beside it on the board
  // and its circle, which gives its title and its panel.
  void AddSwitch(const std::string& name, TBoardHighlight* highlight);
  int SwitchCount() const { return static_cast<int>(FSwitches.size()); }
  const std::string& SwitchName(int index) const;
  TBoardHighlight* SwitchHighlight(int index) const;
  // The switch whose panel this is, or -1.
  int SwitchOfPanel(const TControl* panel) const;

  // "<board> switch settings", what the sheet's heading and a printed
  // document are called.
  std::string Heading() const;
  // The sheet as text, every switch or one: the heading, then per switch a
  // blank line, "<name>: <title>" and its panel's choices indented by two
  // spaces. Lines end with a line feed.
  std::string Text() const;
  std::string Text(int index) const;
  // The sheet printed on the printer (every switch or one), as one document;
  // where each switch's panel went, in the order printed. Raises EPrinter
  // when the printer fails; the document is then aborted.
  std::vector<TSheetPlacement> Print(TPrinter* printer) const;
  std::vector<TSheetPlacement> Print(TPrinter* printer, int index) const;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  std::string TextOf(const std::vector<int>& switches) const;
  std::vector<TSheetPlacement> PrintOf(TPrinter* printer, const std::vector<int>& switches) const;
  std::vector<int> All() const;

  struct TSwitch {
    std::string Name;
    TBoardHighlight* Highlight;
  };
  std::string FBoardName;
  std::vector<TSwitch> FSwitches;
};
