// The Qt side of the standard controls: their native peers, kept in step
// with the model's state.

#include <QFontMetricsF>
#include <QTextEdit>
#include <cmath>

#include "platform/NeverDestroyed.h"
#include "platform/StdCtrls.h"
#include "platform/WSStdCtrls.h"
#include "platform/qt/QtBridge.h"
#include "platform/qt/StdPeers.h"

namespace {

// Text on the left puts the box on the right.
Qt::LayoutDirection BoxSide(TLeftRight alignment) {
  // Any other alignment keeps Qt's usual order, with the box before the text.
  return alignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight;
}

// Each Create method builds a control's peer under the given parent widget, and the matching Sync
// method copies the model's current state onto that peer.
class TQtWSStdCtrls : public TWSStdCtrls {
 public:
  QWidget* CreateButton(TButton* control, QWidget* parent) override { return new TButtonPeer(control, parent); }

  void SyncButton(TButton* control) override {
    auto* p = &PeerAs<TButtonPeer>(control);
    p->setText(QCaption(control->Caption()));
    // Qt draws a default button with the emphasis a form's default action gets.
    p->setDefault(control->Default());
    SetPeerFocusPolicy(p, control->TabStop());
  }

  QWidget* CreateCheckBox(TCustomCheckBox* control, QWidget* parent) override {
    return new TCheckBoxPeer(control, parent);
  }

  void SyncCheckBox(TCustomCheckBox* control) override {
    auto* p = &PeerAs<TCheckBoxPeer>(control);
    const TCheckBoxState state = control->State();
    p->setText(QCaption(control->Caption()));
    // A grayed state keeps tristate on even when AllowGrayed is off, or Qt could not show it:
    // AllowGrayed false with cbGrayed still gives a tristate box set to PartiallyChecked.
    p->setTristate(control->AllowGrayed() || state == cbGrayed);
    // Any state other than cbGrayed or cbChecked shows as Unchecked.
    p->setCheckState(state == cbGrayed ? Qt::PartiallyChecked : state == cbChecked ? Qt::Checked : Qt::Unchecked);
    p->setLayoutDirection(BoxSide(control->Alignment()));
    // The control's colour fills the window role behind the box and text, and its font colour
    // draws the caption.
    SetPeerColors(p, control->Color(), QPalette::Window, control->Font()->Color(), QPalette::WindowText, true);
    SetPeerFocusPolicy(p, control->TabStop());
  }

  QWidget* CreateRadioButton(TRadioButton* control, QWidget* parent) override {
    return new TRadioButtonPeer(control, parent);
  }

  void SyncRadioButton(TRadioButton* control) override {
    auto* p = &PeerAs<TRadioButtonPeer>(control);
    p->setText(QCaption(control->Caption()));
    p->setChecked(control->Checked());
    p->setLayoutDirection(BoxSide(control->Alignment()));
    SetPeerColors(p, control->Color(), QPalette::Window, control->Font()->Color(), QPalette::WindowText, true);
    SetPeerFocusPolicy(p, control->TabStop());
  }

  QWidget* CreateMemo(TCustomMemo* control, QWidget* parent) override { return new TMemoPeer(control, parent); }

  void SyncMemo(TCustomMemo* control) override {
    auto* p = &PeerAs<TMemoPeer>(control);
    p->setReadOnly(control->ReadOnly());
    // Read-only, it still takes the keyboard: a caret, selection and copying.
    if (control->ReadOnly()) p->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    SyncTextEditPeer(p, control);
  }

  void ShowMemoText(TCustomMemo* control, const std::string& text) override {
    // A memo whose peer is not a TMemoPeer, or that has no peer yet, gets nothing here.
    if (auto* p = dynamic_cast<TMemoPeer*>(control->Peer())) {
      const QString shown = QCaption(text);
      // An unchanged text is not shown again, so a sync that changes nothing leaves the peer's
      // text as it is.
      if (p->toPlainText() != shown) p->ShowText(shown);
    }
  }

  void AddMemoLine(TCustomMemo* control, const std::string& line, bool afterOthers) override {
    // The peer can also be a plain text edit peer, as a rich edit's is; any other peer gets no
    // line.
    if (auto* p = dynamic_cast<TMemoPeer*>(control->Peer()))
      p->AddLine(QCaption(line), afterOthers);
    else if (auto* r = dynamic_cast<TTextEditPeer<QTextEdit>*>(control->Peer()))
      r->AddLine(QCaption(line), afterOthers);
  }

  QWidget* CreateGroupBox(TCustomGroupBox* control, QWidget* parent) override {
    return new TGroupBoxPeer(control, parent);
  }

  void SyncGroupBox(TCustomGroupBox* control) override {
    auto* p = &PeerAs<QGroupBox>(control);
    p->setTitle(QCaption(control->Caption()));
    SetPeerColors(p, control->Color(), QPalette::Window, control->Font()->Color(), QPalette::WindowText, true);
    // TabStop maps straight to StrongFocus or NoFocus.
    p->setFocusPolicy(control->TabStop() ? Qt::StrongFocus : Qt::NoFocus);
  }

  int CaptionHeight(const TFont& font) override {
    // Rounded up so a fractional line height keeps the whole caption: 15.2 reserves 16 pixels.
    return static_cast<int>(std::ceil(QFontMetricsF(ToQFont(font)).height()));
  }
};

}  // namespace

TWSStdCtrls& WSStdCtrls() { return NeverDestroyed<TQtWSStdCtrls>(); }
