#include "HighlightPopup.h"

#include <algorithm>

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "DipSwitch.h"
#include "RadioPanel.h"
#include "platform/ComCtrls.h"
#include "platform/StdCtrls.h"

namespace {
// The popup's layout, in pixels of its client area.
constexpr int kMinWidth = 194;          // never narrower
constexpr int kMinHeight = 122;         // never lower
constexpr int kNoPanelHeight = 141;     // outer height without a panel
constexpr int kDefaultMemoHeight = 58;  // without a panel's own
constexpr int kBelowPanel = 51;         // memo margin, buttons and status bar under panel and memo
constexpr int kMargin = 6;              // memo and outer buttons from the sides
constexpr int kMemoFromBottom = 50;     // the memo's bottom edge above the client's bottom
constexpr int kButtonWidth = 58;
constexpr int kButtonHeight = 25;
constexpr int kButtonsFromBottom = 44;  // the buttons' top above the client's bottom
constexpr int kStatusHeight = 19;
constexpr int kGapBelowImage = 38;  // a popup without panel stands this far below the picture
}  // namespace

TPopupForm::TPopupForm(TComponent* owner) : TForm(owner) {}

TPopupForm::~TPopupForm() { DestroyHandle(); }

void TPopupForm::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_ACTIVATE:
      if (FHighlight) FHighlight->SetPopupActive(message.WParam != WA_INACTIVE);
      message.Result = 0;
      return;
    case CM_MOUSELEAVE: {
      TPoint p;
      GetCursorPos(&p);
      if (!BoundsRect().Contains(p) && FCloseOnLeave) {
        Close();
        return;
      }
      TForm::Dispatch(message);
      return;
    }
    default:
      TForm::Dispatch(message);
  }
}

namespace {

void SpeakSwitchesOn(const TWinControl* control) {
  for (int i = 0; i < control->ControlCount(); ++i) {
    TControl* c = control->Controls(i);
    if (auto* dips = dynamic_cast<TDipSwitch*>(c); dips && dips->Visible()) dips->SpeakLevers();
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Visible()) SpeakSwitchesOn(w);
  }
}

}  // namespace

void TPopupForm::VisibleChanged() {
  TForm::VisibleChanged();
  if (Visible()) SpeakSwitchesOn(this);
}

void TBoardHighlight::ShowPopup() {
  if (FPopup) {
    if (!FPopup->Visible()) FPinned = false;
    FPopup->Show();
    return;
  }
  // A linked highlight owns the group's popup; it opens through the relay.
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    if (f->Caption() == FPlainTitle && f->Tag() == static_cast<int>(FHighlightType)) return;
  }
  FPinned = false;
  TPopupForm* popup = TPopupForm::Build(this);
  popup->Show();
  if (FRadioPanel)
    popup->FocusControl(FRadioPanel);
  else
    popup->FocusControl(popup->DoneButton);
}

TPopupForm* TPopupForm::Build(TBoardHighlight* highlight) {
  auto* popup = new TPopupForm(highlight);
  highlight->FPopup = popup;
  popup->FHighlight = highlight;
  popup->SetAutoScroll(false);
  popup->SetBorderStyle(bsSizeToolWin);
  popup->SetFormStyle(fsStayOnTop);

  TRadioPanel* panel = highlight->FRadioPanel;
  const TPoint panelWasAt = popup->TakePanel(panel);
  if (!panel) popup->SetBounds(popup->Left(), popup->Top(), kMinWidth, kNoPanelHeight);

  popup->SetCaption(highlight->FPlainTitle);
  popup->SetBounds(popup->Left(), popup->Top(), std::max(kMinWidth, popup->Width()),
                   std::max(kMinHeight, popup->Height()));
  popup->Constraints()->SetMinWidth(popup->Width());
  popup->Constraints()->SetMinHeight(popup->Height());
  popup->SetTag(static_cast<int>(highlight->FHighlightType));
  popup->SetPosition(poDesigned);
  popup->PlaceBesideImage(panel, panelWasAt);
  popup->SetOnClose(TCloseEvent(highlight, &TBoardHighlight::PopupClose));

  popup->AddStatusBar();
  popup->AddButtons();
  popup->AddMemo(panel, panel ? panel->MemoHeight() : kDefaultMemoHeight);
  popup->KeepOnScreen();
  return popup;
}

TPoint TPopupForm::TakePanel(TRadioPanel* panel) {
  if (!panel) return {0, 0};
  SetOnActivate(panel->OnActivate());
  SetOnDeactivate(panel->OnDeactivate());
  // The panel's context menu serves the whole popup, its keys included.
  SetPopupMenu(panel->PopupMenu());
  const TPoint wasAt{panel->Left(), panel->Top()};
  panel->SetLeft(0);
  panel->SetTop(0);
  panel->SetVisible(true);
  SetClientWidth(panel->Width());
  SetClientHeight(panel->Height() + panel->MemoHeight() + kBelowPanel);
  panel->SetParent(this);
  panel->SetAnchors(panel->FinalAnchors());
  panel->SetInPopup(true);
  return wasAt;
}

// Where the panel lay in the stored layout relative to the board image,
// shifted by as much as centring has since moved the image; without a panel,
// just below the image.
void TPopupForm::PlaceBesideImage(TRadioPanel* panel, TPoint panelWasAt) {
  TWinControl* image = FHighlight->Parent();
  if (!image) return;
  int dx = 0, dy = -(image->Height() + kGapBelowImage);
  if (panel) {
    dx = dy = 0;
    if (TBoardImage* board = FHighlight->BoardImageParent()) {
      dx = board->FLayoutLeft - panelWasAt.X;
      dy = board->FLayoutTop - panelWasAt.Y;
    }
  }
  SetLeft(image->Left() - dx);
  SetTop(image->Top() - dy);
}

void TPopupForm::AddStatusBar() {
  auto* status = new TStatusBar(this);
  status->SetName("PopupStatus");
  PopupStatus = status;
  status->SetParent(this);
  status->SetAlign(alNone);
  status->Panels()->Add()->SetBevel(pbNone);
  status->SetBounds(0, ClientHeight() - kStatusHeight, ClientWidth(), kStatusHeight);
  status->SetAnchors({akLeft, akRight, akBottom});
}

void TPopupForm::AddButtons() {
  const int cw = ClientWidth(), top = ClientHeight() - kButtonsFromBottom;
  auto button = [&](const char* name, const char* caption, int left, TAnchors anchors, TNotifyEvent click) {
    auto* b = new TButton(this);
    b->SetName(name);
    b->SetParent(this);
    b->SetCaption(caption);
    b->SetBounds(left, top, kButtonWidth, kButtonHeight);
    b->SetAnchors(anchors);
    b->SetOnClick(std::move(click));
    return b;
  };
  button("PreviousButton", "Previous", kMargin, {akLeft, akBottom},
         TNotifyEvent(FHighlight, &TBoardHighlight::PreviousClick));
  button("NextButton", "Next", (cw - kButtonWidth) / 2, {akBottom},
         TNotifyEvent(FHighlight, &TBoardHighlight::NextClick));
  DoneButton = button("DoneButton", "Done", cw - kButtonWidth - kMargin, {akRight, akBottom},
                      TNotifyEvent(FHighlight, &TBoardHighlight::DoneClick));
  // Esc closes the popup the way Done does.
  DoneButton->SetCancel(true);
}

void TPopupForm::AddMemo(TRadioPanel* panel, int memoHeight) {
  auto* memo = new TMemo(this);
  memo->SetName("StatusMemo");
  memo->SetParent(this);
  memo->SetBounds(kMargin, ClientHeight() - kMemoFromBottom - memoHeight, ClientWidth() - 2 * kMargin, memoHeight);
  memo->SetAnchors({akLeft, akTop, akRight, akBottom});
  memo->SetReadOnly(true);
  memo->SetScrollBars(ssVertical);
  memo->Lines()->Clear();
  if (panel) memo->Lines()->Assign(panel->Lines());
}

// Kept on the primary screen's area for windows, never at a negative place.
void TPopupForm::KeepOnScreen() {
  const TRect kept = KeepWithinArea(BoundsRect(), Screen->WorkAreaRect(), false);
  SetBounds(kept.Left, kept.Top, Width(), Height());
}

void TBoardHighlight::PopupClose(TObject*, TCloseAction&) {
  SetMenuChecked(false);
  if (FPopup) FPopup->FCloseOnLeave = false;
  ClearEntered();
  for (TBoardHighlight* h : LinkedGroup()) h->ClearEntered();
}

void TBoardHighlight::DoneClick(TObject*) {
  if (FPopup) FPopup->Close();
}
