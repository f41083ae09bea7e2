#include "Forms.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <thread>

#include <fontconfig/fontconfig.h>

#include "Guard.h"
#include "Menus.h"
#include "qt/FormPeer.h"
#include "qt/MenuPeer.h"
#include "qt/Peers.h"
#include "qt/QtBridge.h"

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

TFrameMetrics FrameMetrics(TFormBorderStyle style) {
  switch (style) {
    case bsNone: return {0, 0};
    case bsSingle:
    case bsDialog: return {3, 23};
    case bsToolWindow: return {3, 17};
    case bsSizeToolWin: return {8, 17};
    case bsSizeable:
    default: return {8, 23};
  }
}

void ControlDestroying(TControl* control) {
  if (Application) Application->ControlDestroying(control);
}

void ReportException(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    if (Application)
      Application->HandleException(e);
    else
      std::fprintf(stderr, "%s\n", e.what());
  } catch (...) {
    const Exception unknown("An unknown error occurred");
    if (Application)
      Application->HandleException(unknown);
    else
      std::fprintf(stderr, "%s\n", unknown.what());
  }
}

// ---------------------------------------------------------------------------
// TCustomForm

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
  SetVisible(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  SetBounds(0, 0, 320, 240);
  if (Screen) Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
  Destroying();
  if (FOnDestroy) Guarded([this] { FOnDestroy(this); });
  if (FMenu && FMenuListener) FMenu->RemoveListener(FMenuListener);
  FMenuListener = 0;
  if (Screen) Screen->RemoveForm(this);
  DestroyHandle();
}

void TCustomForm::DoCreate() {
  if (FOnCreate) {
    try {
      FOnCreate(this);
    } catch (const std::exception& e) {
      Application->HandleException(e);
    }
  }
}

int TCustomForm::MenuHeight() const { return FMenu ? MenuBarHeight : 0; }

TRect TCustomForm::ClientRect() const {
  const TFrameMetrics m = FrameMetrics(FBorderStyle);
  return Rect(0, 0, std::max(0, Width() - 2 * m.Border),
              std::max(0, Height() - 2 * m.Border - m.Caption - MenuHeight()));
}

TPoint TCustomForm::ClientOrigin() const {
  const TFrameMetrics m = FrameMetrics(FBorderStyle);
  return {Left() + m.Border, Top() + m.Border + m.Caption + MenuHeight()};
}

bool TCustomForm::Showing() const { return Visible() && Peer() && Peer()->isVisible(); }

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
  if (value == FBorderStyle) return;
  FBorderStyle = value;
  if (Peer()) SyncPeer();
  Realign();
}

void TCustomForm::SetBorderIcons(TBorderIcons value) {
  if (value == FBorderIcons) return;
  FBorderIcons = value;
  if (Peer()) SyncPeer();
}

void TCustomForm::SetFormStyle(TFormStyle value) {
  if (value == FFormStyle) return;
  FFormStyle = value;
  if (Peer()) SyncPeer();
}

void TCustomForm::SetWindowState(TWindowState value) {
  if (value == FWindowState) return;
  FWindowState = value;
  if (Peer() && Visible()) ShowPeer();
}

void TCustomForm::SetMenu(TMainMenu* menu) {
  if (menu == FMenu) return;
  if (FMenu) {
    if (FMenuListener) FMenu->RemoveListener(FMenuListener);
    FMenu->RemoveFreeNotification(this);
  }
  FMenuListener = 0;
  const int before = MenuHeight();
  FMenu = menu;
  if (FMenu) {
    // A menu owned elsewhere may end first; the form hears of it and lets go.
    FMenu->FreeNotification(this);
    FMenuListener = FMenu->AddListener([this](TMenuItem*, bool) { RebuildMenuBar(); });
  }
  // The outer size stays; the client area gives room to the menu bar.
  if (before != MenuHeight()) Realign();
  if (Peer()) SyncPeer();
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FMenu) {
    // The menu is ending: its listeners go with it.
    FMenu = nullptr;
    FMenuListener = 0;
    if (!ComponentState().contains(csDestroying)) {
      Realign();
      if (Peer()) SyncPeer();
    }
  }
  if (component == FActiveControl) FActiveControl = nullptr;
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  FActiveControl = control;
  if (control && Visible()) FocusControl(control);
}

void TCustomForm::FocusControl(TWinControl* control) {
  if (!control || !control->CanFocus()) return;
  FActiveControl = control;
  control->SetFocus();
}

void TCustomForm::Show() {
  SetVisible(true);
  if (Peer()) {
    Peer()->raise();
    if (Screen) Screen->FormToFront(this);
  }
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (FOnCloseQuery) FOnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::DoClose(TCloseAction& action) {
  if (FOnClose) FOnClose(this, action);
}

void TCustomForm::Close() {
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  if (Application && Application->MainForm() == this)
    Application->Terminate();
  else if (action == caHide)
    Hide();
  else if (action == caMinimize)
    SetWindowState(wsMinimized);
  else
    Release();
}

void TCustomForm::Release() { PostMessageA(Handle(), CM_RELEASE, 0, 0); }

void TCustomForm::Activate() {
  if (FOnActivate) FOnActivate(this);
}

void TCustomForm::Deactivate() {
  if (FOnDeactivate) FOnDeactivate(this);
}

void TCustomForm::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_ACTIVATE:
      // Back to the control that had the focus.
      if (message.WParam != WA_INACTIVE && FActiveControl && FActiveControl->CanFocus() &&
          !FActiveControl->Focused())
        FActiveControl->SetFocus();
      message.Result = 0;
      return;
    case CM_ACTIVATE:
      Activate();
      return;
    case CM_DEACTIVATE:
      Deactivate();
      return;
    case CM_RELEASE:
      delete this;
      return;
    default:
      TWinControl::Dispatch(message);
  }
}

void TCustomForm::TextChanged() {
  if (Peer()) Peer()->setWindowTitle(QStr(Caption()));
}

void TCustomForm::VisibleChanged() {
  if (Visible()) {
    HandleNeeded();
    ApplyPosition();
    ShowPeer();
    FocusOnShow();
    if (Screen) Screen->FormToFront(this);
    if (FOnShow) FOnShow(this);
  } else {
    if (Peer()) Peer()->hide();
    if (FOnHide) FOnHide(this);
  }
}

// A window that opens gives the focus back to its active control, or to its
// first tab stop when it has none, as a dialog does.
void TCustomForm::FocusOnShow() {
  TWinControl* target = FActiveControl && FActiveControl->CanFocus() ? FActiveControl : FocusTarget();
  if (target != this) FocusControl(target);
}

void TCustomForm::SetAutoSize(bool value) {
  TWinControl::SetAutoSize(value);
  // A window has no parent; it fits itself as soon as sizing is switched on.
  if (value && !Parent() && !ComponentState().contains(csLoading)) DoAdjustSize();
}

void TCustomForm::ShowPeer() {
  QWidget* w = Peer();
  if (!w) return;
  switch (FWindowState) {
    case wsMaximized: w->showMaximized(); break;
    case wsMinimized: w->showMinimized(); break;
    default: w->showNormal(); break;
  }
  w->raise();
  w->activateWindow();
}

void TCustomForm::ApplyPosition() {
  if (FPositioned) return;
  FPositioned = true;
  auto centreOn = [this](const TRect& r) {
    SetBounds(r.Left + (r.Width() - Width()) / 2, r.Top + (r.Height() - Height()) / 2, Width(), Height());
  };
  const TRect screen = Rect(0, 0, Screen ? Screen->Width() : 0, Screen ? Screen->Height() : 0);
  switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter:
      centreOn(screen);
      break;
    case poMainFormCenter: {
      TCustomForm* main = Application ? Application->MainForm() : nullptr;
      centreOn(main && main != this ? main->BoundsRect() : screen);
      break;
    }
    case poOwnerFormCenter: {
      auto* owner = dynamic_cast<TCustomForm*>(Owner());
      centreOn(owner ? owner->BoundsRect() : screen);
      break;
    }
    default:
      break;
  }
}

void TCustomForm::PaintWindow(QImage& buffer, TPoint origin, const TRect& update) {
  if (!FPaintedOnce) {
    FPaintedOnce = true;
    if (Application && Application->MainForm() == this) Application->MainFormPainted();
  }
  TWinControl::PaintWindow(buffer, origin, update);
}

void TCustomForm::BoundsChanged() {
  if (!Peer() || FSizingFromPeer) return;
  SetFormWindowGeometry(this, Peer(), FrameMetrics(FBorderStyle), MenuHeight());
}

// The controls move to the top-left corner of the client area, and the
// client area takes the size they span.
bool TCustomForm::CanAutoSize(int& width, int& height) {
  int left = INT_MAX, top = INT_MAX, right = 0, bottom = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible()) continue;
    left = std::min(left, c->Left());
    top = std::min(top, c->Top());
  }
  if (left == INT_MAX) left = top = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible()) continue;
    if (c->Align() == alNone && (left != 0 || top != 0))
      c->SetBounds(c->Left() - left, c->Top() - top, c->Width(), c->Height());
    right = std::max(right, c->Left() + c->Width());
    bottom = std::max(bottom, c->Top() + c->Height());
  }
  const TRect client = ClientRect();
  width = Width() - client.Width() + right;
  height = Height() - client.Height() + bottom;
  return true;
}

QWidget* TCustomForm::CreatePeer(QWidget*) {
  QWidget* window = CreateFormWindow(this, &FClient);
  return window;
}

void TCustomForm::DestroyingPeer() {
  FClient = nullptr;
  FMenuBar = nullptr;
}

void TCustomForm::RebuildMenuBar() {
  QWidget* w = Peer();
  if (!w) return;
  if (!FMenu) {
    delete FMenuBar;
    FMenuBar = nullptr;
  } else {
    if (!FMenuBar) FMenuBar = CreateFormMenuBar(w);
    SyncMenuBar(FMenuBar, FMenu);
  }
  LayoutFormWindow(w, FMenuBar, FClient);
}

void TCustomForm::SyncPeer() {
  QWidget* w = Peer();
  if (!w) return;
  ApplyFormWindowFlags(w, FBorderStyle, FBorderIcons, FFormStyle == fsStayOnTop);
  w->setWindowTitle(QStr(Caption()));
  w->setFont(ToQFont(*Font()));
  RebuildMenuBar();
  const TFrameMetrics m = FrameMetrics(FBorderStyle);
  const bool sizeable = FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin;
  if (sizeable) {
    const int minW = Constraints()->MinWidth() > 0 ? Constraints()->MinWidth() - 2 * m.Border : 0;
    const int minH = Constraints()->MinHeight() > 0 ? Constraints()->MinHeight() - 2 * m.Border - m.Caption : 0;
    w->setMinimumSize(std::max(0, minW), std::max(0, minH));
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  SetFormWindowGeometry(this, w, m, MenuHeight());
  if (!sizeable) w->setFixedSize(w->size());
  w->setEnabled(Enabled());
  if (Visible()) ShowPeer();
}

void TCustomForm::PeerWindowMoved(int clientX, int clientY) {
  const TFrameMetrics m = FrameMetrics(FBorderStyle);
  const int left = clientX - m.Border, top = clientY - m.Border - m.Caption;
  if (left == Left() && top == Top()) return;
  FSizingFromPeer = true;
  try {
    MoveBy(Bounds(left, top, Width(), Height()));
  } catch (...) {
    FSizingFromPeer = false;
    throw;
  }
  FSizingFromPeer = false;
}

void TCustomForm::PeerWindowResized(int clientWidth, int clientHeight) {
  PeerResized(clientWidth, std::max(0, clientHeight - (FMenuBar ? MenuBarHeight : 0)));
}

void TCustomForm::PeerWindowStateChanged(TWindowState state) { FWindowState = state; }

void TCustomForm::PeerCloseRequested() { Close(); }

void TCustomForm::PeerActivationChanged(bool active) {
  if (active == FActive) return;
  // The window system may report the new window's activation first; the
  // old one is deactivated before the new one is activated all the same.
  if (active && Screen && Screen->ActiveForm() && Screen->ActiveForm() != this &&
      Screen->ActiveForm()->Active())
    Screen->ActiveForm()->PeerActivationChanged(false);
  FActive = active;
  if (Screen) {
    if (active) {
      Screen->SetActiveForm(this);
      Screen->FormToFront(this);
    } else if (Screen->ActiveForm() == this) {
      Screen->SetActiveForm(nullptr);
    }
  }
  Perform(WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
  Perform(active ? CM_ACTIVATE : CM_DEACTIVATE, 0, 0);
}

bool TCustomForm::PeerDialogKey(int key) {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  for (TWinControl* c : list) {
    if (!c->Showing() && !c->Visible()) continue;
    TMessage m{CM_DIALOGKEY, static_cast<WPARAM>(key), 0, 0};
    c->WndProc(m);
    if (m.Result) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// TScreen

TScreen::TScreen(TComponent* owner) : TComponent(owner) {}
TScreen::~TScreen() = default;

TCustomForm* TScreen::Forms(int index) const {
  if (index < 0 || index >= FormCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return FForms[static_cast<size_t>(index)];
}

int TScreen::Width() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 0;
}

int TScreen::Height() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : 0;
}

TWinControl* TScreen::ActiveControl() const { return ControlOf(QApplication::focusWidget()); }

void TScreen::AddForm(TCustomForm* form) {
  FForms.push_back(form);
  FZOrder.push_back(form);
}

void TScreen::RemoveForm(TCustomForm* form) {
  FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end());
  FZOrder.erase(std::remove(FZOrder.begin(), FZOrder.end(), form), FZOrder.end());
  if (FActiveForm == form) FActiveForm = nullptr;
}

void TScreen::FormToFront(TCustomForm* form) {
  auto it = std::find(FZOrder.begin(), FZOrder.end(), form);
  if (it == FZOrder.end()) return;
  FZOrder.erase(it);
  FZOrder.insert(FZOrder.begin(), form);
}

TControl* TScreen::ControlAtScreen(TPoint p) const {
  // Stay-on-top windows lie above the others.
  for (int layer = 0; layer < 2; ++layer) {
    for (TCustomForm* f : FZOrder) {
      if ((f->FormStyle() == fsStayOnTop) != (layer == 0)) continue;
      if (!f->Showing() || !f->BoundsRect().Contains(p)) continue;
      const TPoint client = f->ScreenToClient(p);
      if (f->ClientRect().Contains(client)) return f->FindControlAt(client);
      return f;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// TApplication

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

TApplication::~TApplication() {
  delete FFirstPaintWait;
  Destroying();
  DestroyComponents();
  FMainForm = nullptr;
}

void TApplication::Initialize() {}

void TApplication::FormCreated(TCustomForm* form) {
  form->DoCreate();
  if (!FMainForm) FMainForm = form;
}

void TApplication::Run() {
  FRunning = true;
  if (FMainForm && !FTerminated && !FMainForm->PaintedOnce()) {
    FAwaitingFirstPaint = true;
    FFirstPaintWait = new QTimer(qApp);
    FFirstPaintWait->setSingleShot(true);
    QObject::connect(FFirstPaintWait, &QTimer::timeout, qApp, [this] { FAwaitingFirstPaint = false; });
    FFirstPaintWait->start(1000);
  }
  if (FMainForm && !FTerminated) FMainForm->Show();
  if (!FTerminated) QApplication::exec();
  FRunning = false;
}

// Leaves the message loop at once. (Qt's quit() first asks every window to
// close, which windows that hide themselves on close would refuse.)
void TApplication::Terminate() {
  FTerminated = true;
  QCoreApplication::exit(0);
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(); }

void TApplication::DoIdle() {
  if (FInIdle) return;
  FInIdle = true;
  Guarded([this] { UpdateMouseControl(); });
  Guarded([this] {
    if (FAwaitingFirstPaint && FMainForm && FMainForm->Showing() && FMainForm->WindowState() != wsMinimized) return;
    // A copy: the handler may clear the event while it runs.
    if (const TIdleEvent idle = FOnIdle) {
      bool done = true;
      idle(this, done);
    }
  });
  FInIdle = false;
}

void TApplication::MainFormPainted() {
  if (FFirstPaintWait) FFirstPaintWait->stop();
  // The window's children paint in the same pass, and what they post while
  // they paint runs before the idle moment that follows: the wait ends once
  // the loop has come round after the paint.
  if (FAwaitingFirstPaint) QTimer::singleShot(0, qApp, [this] { FAwaitingFirstPaint = false; });
}

void TApplication::UpdateMouseControl() {
  if (FTracking || !Screen) return;
  // An open menu or message box has the pointer to itself; the controls
  // beneath it hear of the pointer again once it has gone.
  if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return;
  FTracking = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{FTracking};
  TPoint p;
  TControl* target = GetCursorPos(&p) ? Screen->ControlAtScreen(p) : nullptr;
  if (target == FMouseControl) return;
  if (TControl* old = FMouseControl) {
    FMouseControl = nullptr;
    old->Perform(CM_MOUSELEAVE, 0, 0);
    // The leave handling may have closed windows; look again.
    target = GetCursorPos(&p) ? Screen->ControlAtScreen(p) : nullptr;
  }
  FMouseControl = target;
  if (target) target->Perform(CM_MOUSEENTER, 0, 0);
}

void TApplication::ControlDestroying(TControl* control) {
  if (FMouseControl == control) FMouseControl = nullptr;
  if (FMainForm == control) FMainForm = nullptr;
}

static QMessageBox::Icon IconOf(UINT flags) {
  switch (flags & 0xF0) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
  if (FResponder) return FResponder({text, caption, flags});
  struct Choice {
    QMessageBox::StandardButton button;
    int id;
  };
  std::vector<Choice> choices;
  switch (flags & 0xF) {
    case MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE:
      choices = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
      break;
    case MB_YESNOCANCEL:
      choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_YESNO: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: choices = {{QMessageBox::Ok, IDOK}}; break;
  }
  QMessageBox box(IconOf(flags), QStr(caption), QCaption(text), QMessageBox::NoButton);
  for (const Choice& c : choices) box.addButton(c.button);
  const size_t def = (flags & MB_DEFBUTTON3) ? 2 : (flags & MB_DEFBUTTON2) ? 1 : 0;
  if (def < choices.size()) box.setDefaultButton(choices[def].button);
  for (const Choice& c : choices)
    if (c.id == IDCANCEL) box.setEscapeButton(c.button);
  if (flags & MB_TOPMOST) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  for (const Choice& c : choices)
    if (clicked && clicked == box.button(c.button)) return c.id;
  // Closed without a button: Cancel where there is one, else the only answer.
  for (const Choice& c : choices)
    if (c.id == IDCANCEL) return IDCANCEL;
  return choices.size() == 1 ? choices[0].id : IDNO;
}

void TApplication::HandleException(const std::exception& e) {
  if (FOnException) {
    FOnException(this, e);
    return;
  }
  ShowException(e.what());
}

void TApplication::ShowException(const std::string& message) {
  std::string msg = message;
  if (!msg.empty() && static_cast<unsigned char>(msg.back()) > '.') msg += '.';
  // One report at a time: an error raised while a report is open (a paint
  // that fails again under the box) must not stack boxes without end.
  if (FReporting > 0) {
    std::fprintf(stderr, "%s: %s\n", FTitle.c_str(), msg.c_str());
    return;
  }
  ++FReporting;
  try {
    MessageBox(msg, FTitle, MB_OK | MB_ICONSTOP);
  } catch (...) {
    --FReporting;
    throw;
  }
  --FReporting;
}

// ---------------------------------------------------------------------------

namespace {
// Freed by DonePlatform only: a process that ends by exit() without it (Qt's
// own when the X server goes away) leaves it to the process's end, since Qt's
// own statics are gone by the time ours are destroyed.
QApplication* gQtApp = nullptr;

// The font warm-up thread must not be joinable when the process ends without
// DonePlatform (Qt's exit(1) when the X server goes away, any other exit()):
// a joinable std::thread at exit aborts the program. At exit it is joined
// once it has finished, else left to end with the process.
struct TWarmUpThread {
  std::thread Thread;
  std::atomic<bool> Finished{false};
  ~TWarmUpThread() {
    if (!Thread.joinable()) return;
    if (Finished)
      Thread.join();
    else
      Thread.detach();
  }
};
TWarmUpThread gFontWarmUp;
std::vector<std::string> gIconImages;

void ApplyWindowIcon() {
  if (gIconImages.empty()) return;
  QIcon icon;
  for (const std::string& png : gIconImages) {
    QPixmap pixmap;
    if (pixmap.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<uint>(png.size()), "PNG"))
      icon.addPixmap(pixmap);
  }
  QApplication::setWindowIcon(icon);
}

bool HasPlatformArgument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return true;
  return false;
}
}  // namespace

std::string ChooseWindowSystem(const char* chosen, bool platformArgument, const char* waylandDisplay,
                               const char* sessionType) {
  if ((chosen && *chosen) || platformArgument) return {};
  const bool wayland = (waylandDisplay && *waylandDisplay) || (sessionType && std::strcmp(sessionType, "wayland") == 0);
  // Popups are placed at screen positions and the pointer is read in screen
  // coordinates, which a Wayland client can do neither of: on a Wayland
  // session the program runs through XWayland, and natively only where no X
  // server answers (Qt tries the platforms in this order).
  return wayland ? "xcb;wayland" : std::string();
}

void SetDesktopIdentity(const TDesktopIdentity& identity) {
  QCoreApplication::setApplicationName(QString::fromStdString(identity.WindowClass));
  QGuiApplication::setDesktopFileName(QString::fromStdString(identity.DesktopEntry));
  gIconImages.assign(identity.IconImages.begin(), identity.IconImages.end());
  if (QApplication::instance()) ApplyWindowIcon();
}

void InitPlatform(int& argc, char** argv) {
  if (!QApplication::instance()) {
    const std::string windowSystem = ChooseWindowSystem(std::getenv("QT_QPA_PLATFORM"), HasPlatformArgument(argc, argv),
                                                        std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE"));
    if (!windowSystem.empty()) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(windowSystem));
    // Menu bars are the window's own (never a desktop's global menu), so Qt
    // need not ask the session bus for one as each menu bar is made.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    // Reading the system's fonts takes a while. It happens beside the start
    // of the window system and the loading of the main window, which needs
    // them only once it measures text: fontconfig at once, Qt's font list
    // as soon as the application object exists.
    std::promise<void> appReady;
    gFontWarmUp.Finished = false;
    gFontWarmUp.Thread = std::thread([ready = appReady.get_future()]() mutable {
      FcInit();
      ready.wait();
      QFontDatabase::families();
      gFontWarmUp.Finished = true;
    });
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    gQtApp = new QApplication(argc, argv);
    appReady.set_value();
    ApplyWindowIcon();
  }
  QApplication::setQuitOnLastWindowClosed(false);
  if (!Application) Application = new TApplication(nullptr);
  if (!Screen) Screen = new TScreen(nullptr);
  InstallApplicationHooks();
}

void DonePlatform() {
  if (gFontWarmUp.Thread.joinable()) gFontWarmUp.Thread.join();
  delete Application;
  Application = nullptr;
  delete Screen;
  Screen = nullptr;
  delete gQtApp;
  gQtApp = nullptr;
}
