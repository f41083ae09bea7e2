#pragma once
// Common controls: status bars (a row of status panels along the bottom of a
// window, or one simple text, with a size grip in the corner) and rich edits
// (a memo that shows RTF rich text).

#include <memory>
#include <string>
#include <vector>

#include "Controls.h"
#include "StdCtrls.h"

enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };
const TEnumNames& StatusPanelBevelNames();

class TStatusPanels;

class TStatusPanel : public TPersistent {
  T_CLASS(TStatusPanel, TPersistent)
 public:
  explicit TStatusPanel(TStatusPanels* collection);

  const std::string& Text() const { return FText; }
  void SetText(const std::string& value);
  int Width() const { return FWidth; }
  void SetWidth(int value);
  TStatusPanelBevel Bevel() const { return FBevel; }
  void SetBevel(TStatusPanelBevel value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  int Index() const;

  void Assign(TPersistent* source) override;

 private:
  void Changed();
  TStatusPanels* FCollection;
  std::string FText;
  int FWidth = 50;
  TStatusPanelBevel FBevel = pbLowered;
  TAlignment FAlignment = taLeftJustify;
};

class TStatusBar;

// The panels of a status bar, left to right; the last one reaches the
// right edge.
class TStatusPanels : public TPersistent {
  T_CLASS(TStatusPanels, TPersistent)
 public:
  explicit TStatusPanels(TStatusBar* owner);
  ~TStatusPanels() override;

  TStatusPanel* Add();
  int Count() const { return static_cast<int>(FItems.size()); }
  TStatusPanel* Items(int index) const;
  void Delete(int index);
  void Clear();
  int IndexOf(const TStatusPanel* panel) const;
  TStatusBar* Owner() const { return FOwner; }

  void Assign(TPersistent* source) override;

 private:
  friend class TStatusPanel;
  void Changed();
  TStatusBar* FOwner;
  std::vector<std::unique_ptr<TStatusPanel>> FItems;
};

class TStatusBar : public TWinControl {
  T_CLASS(TStatusBar, TWinControl)
 public:
  explicit TStatusBar(TComponent* owner);
  ~TStatusBar() override;
  bool NativePeer() const override { return true; }
  TAccessibleRole AccessibleRole() const override { return arStatusBar; }

  TStatusPanels* Panels() const { return FPanels.get(); }
  void SetPanels(TStatusPanels* value) { FPanels->Assign(value); }
  // One text over the whole bar instead of the panels.
  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool value);
  const std::string& SimpleText() const { return FSimpleText; }
  void SetSimpleText(const std::string& value);
  // Shown when the bar's parent is a form with a sizeable border.
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool value);
  bool SizeGripShown() const;

  // The panels changed: the peer draws them again.
  void PanelsChanged();

 protected:
  TWSWidget* CreatePeer(TWSWidget* parent) override;
  void SyncPeer() override;
  void ColorChanged() override;
  void FontChanged() override;

 private:
  std::unique_ptr<TStatusPanels> FPanels;
  bool FSimplePanel = false;
  std::string FSimpleText;
  bool FSizeGrip = true;
};

// ---------------------------------------------------------------------------
// Rich edits

// UTF-8 text as RTF text: braces and backslashes escaped, characters beyond
// ASCII as Unicode escapes (a broken sequence as '?'), so text put into a
// document a rich edit loads cannot break it.
std::string RtfEscape(const std::string& text);

// Whether the text is RTF at all (it starts with "{\rtf").
bool IsRtf(const std::string& text);

// A memo whose content can be rich text. LoadRichText keeps the RTF as the
// content and the lines as its plain text, so code reads the text as a memo's;
// the peer shows the formatted document. Setting the lines or the text from
// code makes the content plain again. The user's edits (when not read-only)
// reach the lines as plain text.
class TCustomRichEdit : public TCustomMemo {
  T_CLASS(TCustomRichEdit, TCustomMemo)
 public:
  explicit TCustomRichEdit(TComponent* owner);
  ~TCustomRichEdit() override;

  // With PlainText, LoadRichText takes its text as it stands.
  bool PlainText() const { return FPlainText; }
  void SetPlainText(bool value) { FPlainText = value; }
  // Loads an RTF document. Text that is not RTF is loaded as plain text, as a
  // rich edit does; malformed RTF shows what could be read.
  void LoadRichText(const std::string& rtf);
  // The RTF the control shows; empty while its content is plain.
  const std::string& RichText() const { return FRichText; }

 protected:
  TWSWidget* CreatePeer(TWSWidget* parent) override;
  void SyncPeer() override;
  void PushText() override;
  void PushAddedLine(const std::string& line) override;

 private:
  std::string FRichText;
  std::string FRichLines;  // the lines the rich text gave, joined by LF
  bool FPlainText = false;
  bool FLoadingRich = false;
};

class TRichEdit : public TCustomRichEdit {
  T_CLASS(TRichEdit, TCustomRichEdit)
 public:
  using TCustomRichEdit::TCustomRichEdit;
};
