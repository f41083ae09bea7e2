/*
 * Creates the Qt peers of buttons, check boxes, radio buttons, group boxes and the status bar,
 * each attached to its model control when it is built. A click reaches the model through the
 * button's clicked signal and PeerClicked; Enter and plain arrow keys are taken out of Qt's key
 * handling first and go to the form or to PeerArrowKey. The group box and the status bar paint
 * themselves, and the status bar reads its panels, colours and font from the control at every
 * paint. Two helpers set a peer's palette and focus policy from the model.
 */
#include "platform/qt/StdPeers.h"

#include <qdrawutil.h>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOption>

#include "platform/ComCtrls.h"
#include "platform/Guard.h"
#include "platform/qt/Peers.h"
#include "platform/qt/QtBridge.h"

void SetPeerColors(QWidget* peer, TColor background, QPalette::ColorRole backgroundRole, TColor text,
                   QPalette::ColorRole textRole, bool fill) {
  QPalette pal = peer->palette();
  // Active and Inactive get the same colours, so a window that loses the focus keeps the model's
  // look; the disabled group gets only the background, leaving the disabled text colour to the
  // style.
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(g, backgroundRole, ToQColor(background));
    pal.setColor(g, textRole, ToQColor(text));
  }
  pal.setColor(QPalette::Disabled, backgroundRole, ToQColor(background));
  // Comparing first skips setPalette, and the palette change it causes, when nothing differs.
  if (pal != peer->palette()) peer->setPalette(pal);
  peer->setAutoFillBackground(fill);
}

void SetPeerFocusPolicy(QWidget* peer, bool tabStop) {
  peer->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

namespace {

void ConnectClicked(QAbstractButton* button) {
  QObject::connect(button, &QAbstractButton::clicked, button,
                   [button] { Deliver<TButtonControl>(button, [](TButtonControl* c) { c->PeerClicked(); }); });
}

// Keys a button leaves to the model. Enter goes on to the form, which
// offers it to its buttons; arrows move the focus the classic way.
bool ButtonKey(QWidget* button, QKeyEvent* e) {
  // Shift does not count, so Shift+arrow still moves the focus.
  const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // An ignored key event goes on to the parent widget; returning true keeps Qt's button from
      // acting on Enter itself.
      e->ignore();
      return true;
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right: {
      // With Ctrl, Alt or Meta held, the arrow goes to Qt's own handling.
      if (!plain) return false;
      const bool forward = e->key() == Qt::Key_Down || e->key() == Qt::Key_Right;
      Deliver<TButtonControl>(button, [forward](TButtonControl* c) { c->PeerArrowKey(forward); });
      e->accept();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

// ---------------------------------------------------------------------------

TButtonPeer::TButtonPeer(TButtonControl* control, QWidget* parent) : TAcceptingPeer<QPushButton>(parent) {
  AttachPeer(this, control);
  // Without this, Qt would make a focused push button in a dialog the default and press it on
  // Enter, which the model decides instead.
  setAutoDefault(false);
  ConnectClicked(this);
}

void TButtonPeer::keyPressEvent(QKeyEvent* e) {
  if (!ButtonKey(this, e)) QPushButton::keyPressEvent(e);
}

// The style draws the default button and a focused one alike: while the
// window shows where its focus is, the focused button also carries the
// classic dotted frame inside its face.
void TButtonPeer::paintEvent(QPaintEvent* e) {
  QPushButton::paintEvent(e);
  if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange)) return;
  QPainter p(this);
  // The frame sits 4 pixels in from each edge; the right and bottom insets are one larger because
  // a stroked QRect covers its size plus the pen width.
  const QRect r = rect().adjusted(4, 4, -5, -5);
  p.setBrush(Qt::NoBrush);
  // A solid white line under the dotted black one makes the gaps white, so the frame shows on any
  // face colour.
  p.setPen(QPen(Qt::white, 1));
  p.drawRect(r);
  p.setPen(QPen(Qt::black, 1, Qt::DotLine));
  p.drawRect(r);
}

TCheckBoxPeer::TCheckBoxPeer(TButtonControl* control, QWidget* parent) : TAcceptingPeer<QCheckBox>(parent) {
  AttachPeer(this, control);
  ConnectClicked(this);
}

void TCheckBoxPeer::keyPressEvent(QKeyEvent* e) {
  if (!ButtonKey(this, e)) QCheckBox::keyPressEvent(e);
}

TRadioButtonPeer::TRadioButtonPeer(TButtonControl* control, QWidget* parent) : TAcceptingPeer<QRadioButton>(parent) {
  AttachPeer(this, control);
  // The model unchecks the siblings.
  setAutoExclusive(false);
  ConnectClicked(this);
}

void TRadioButtonPeer::keyPressEvent(QKeyEvent* e) {
  if (!ButtonKey(this, e)) QRadioButton::keyPressEvent(e);
}

// ---------------------------------------------------------------------------

// ---------------------------------------------------------------------------

TGroupBoxPeer::TGroupBoxPeer(TWinControl* control, QWidget* parent) : TAcceptingPeer<QGroupBox>(parent) {
  AttachPeer(this, control);
}

void TGroupBoxPeer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFontMetrics fm(font());
  const QColor face = palette().color(QPalette::Window);
  // The outline of the style's group frames, one pixel wide with rounded corners.
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(face.darker(111));
  p.setBrush(Qt::NoBrush);
  // The frame's top runs through the middle of the caption line, and the half-pixel offsets put
  // the antialiased one-pixel line on pixel centres: with a font 16 pixels high the top edge is at
  // y 8.5.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, fm.height() / 2 + 0.5, -0.5, -0.5), 2, 2);
  p.setRenderHint(QPainter::Antialiasing, false);
  if (title().isEmpty()) return;
  QString plain = title();
  // Only the width of the shown text is wanted, so the mnemonic marks go: "&Save && Exit" becomes
  // "Save & Exit".
  plain.remove(QRegularExpression(QStringLiteral("&(?!&)"))).replace(QLatin1String("&&"), QLatin1String("&"));
  // The caption box starts at x 8 and is capped at width - 10, so a long caption stays inside the
  // frame; filling it with the face colour hides the frame line behind the text.
  const QRect text(8, 0, std::min(width() - 10, fm.horizontalAdvance(plain) + 4), fm.height());
  p.fillRect(text, face);
  // The original title goes to the style with TextShowMnemonic, so the mnemonic letter is
  // underlined; the text starts 2 pixels into the filled box.
  style()->drawItemText(&p, text.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                        palette(), isEnabled(), title(), QPalette::WindowText);
}

// ---------------------------------------------------------------------------

TStatusBarPeer::TStatusBarPeer(TStatusBar* control, QWidget* parent)
    : TAcceptingPeer<QWidget>(parent), FGrip(new QSizeGrip(this)) {
  AttachPeer(this, control);
  setFocusPolicy(Qt::NoFocus);
  // The grip stays hidden until SetGripVisible shows it.
  FGrip->hide();
}

void TStatusBarPeer::SetGripVisible(bool visible) {
  FGrip->setVisible(visible);
  // PlaceGrip puts the grip at its size hint in the bottom right corner.
  PlaceGrip();
}

void TStatusBarPeer::PlaceGrip() {
  const QSize s = FGrip->sizeHint();
  FGrip->setGeometry(width() - s.width(), height() - s.height(), s.width(), s.height());
}

void TStatusBarPeer::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  PlaceGrip();
}

void TStatusBarPeer::paintEvent(QPaintEvent*) {
  auto* bar = dynamic_cast<TStatusBar*>(ControlOf(this));
  // A peer with no status bar attached draws nothing, not even its background.
  if (!bar) return;
  QPainter p(this);
  p.fillRect(rect(), ToQColor(bar->Color()));
  p.setFont(ToQFont(*bar->Font()));
  p.setPen(ToQColor(bar->Font()->Color()));
  // A hidden grip takes no room; a visible one is cut from the text area only, not from the
  // panel's bevel.
  const int gripWidth = FGrip->isVisible() ? FGrip->width() : 0;
  // Panels stand two pixels below the top edge with two between them; the
  // last one reaches the right edge.
  auto text = [&](const QRect& r, const std::string& s, TAlignment a) {
    const int align = (a == taCenter ? Qt::AlignHCenter : a == taRightJustify ? Qt::AlignRight : Qt::AlignLeft);
    p.drawText(r.adjusted(3, 0, -3, 0), align | Qt::AlignVCenter | Qt::TextSingleLine, QCaption(s));
  };
  // The simple panel is one left-aligned text over the whole bar, without a bevel.
  if (bar->SimplePanel()) {
    const QRect r(0, 2, width() - gripWidth, height() - 2);
    text(r, bar->SimpleText(), taLeftJustify);
    return;
  }
  TStatusPanels* panels = bar->Panels();
  int left = 0;
  for (int i = 0; i < panels->Count(); ++i) {
    TStatusPanel* panel = panels->Items(i);
    const bool last = i == panels->Count() - 1;
    const int right = last ? width() : left + panel->Width();
    // Each panel but the last gives up 2 pixels to the gap, and std::max keeps a narrow panel from
    // getting a negative width. Panels 100 and 50 wide on a 300-pixel bar give x 0 width 98, x 100
    // width 48, and the last x 150 width 150, whatever its own Width.
    const QRect r(left, 2, std::max(0, right - left - (last ? 0 : 2)), height() - 2);
    if (panel->Bevel() != pbNone) qDrawShadePanel(&p, r, palette(), panel->Bevel() == pbLowered, 1);
    text(last ? r.adjusted(0, 0, -gripWidth, 0) : r, panel->Text(), panel->Alignment());
    left = right;
    // Once the panels reach the right edge, the rest are not drawn.
    if (left >= width()) break;
  }
}
