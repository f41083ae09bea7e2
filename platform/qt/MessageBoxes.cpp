// Message boxes on Qt: a modal QMessageBox with a standard button for each
// classic answer.
#include <QAbstractButton>
#include <QMessageBox>

#include "platform/Forms.h"
#include "platform/NeverDestroyed.h"
#include "platform/WSDialogs.h"
#include "platform/qt/QtBridge.h"

namespace {

// Only an exact match of one of the four icon values gives an icon; any other value gives NoIcon.
QMessageBox::Icon IconOf(UINT icon) {
  switch (icon) {
    case MB_ICONSTOP:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONINFORMATION:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// An answer outside the seven gives NoButton.
QMessageBox::StandardButton ButtonOf(int answer) {
  switch (answer) {
    case IDOK:
      return QMessageBox::Ok;
    case IDCANCEL:
      return QMessageBox::Cancel;
    case IDABORT:
      return QMessageBox::Abort;
    case IDRETRY:
      return QMessageBox::Retry;
    case IDIGNORE:
      return QMessageBox::Ignore;
    case IDYES:
      return QMessageBox::Yes;
    case IDNO:
      return QMessageBox::No;
    default:
      return QMessageBox::NoButton;
  }
}

class TQtWSDialogs : public TWSDialogs {
 public:
  int ShowMessageBox(const TMessageBoxLayout& layout) override {
    // The box starts with no buttons, so only the layout's answers appear, in their order.
    QMessageBox box(IconOf(layout.Icon), QStr(layout.Caption), QCaption(layout.Text), QMessageBox::NoButton);
    for (int answer : layout.Answers) box.addButton(ButtonOf(answer));
    // A zero Default or Escape leaves Qt's own choice in place.
    if (layout.Default) box.setDefaultButton(ButtonOf(layout.Default));
    if (layout.Escape) box.setEscapeButton(ButtonOf(layout.Escape));
    if (layout.TopMost) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.setWindowModality(Qt::ApplicationModal);
    // exec blocks in a nested event loop until the application-modal box closes.
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // The clicked button is mapped back to an answer by comparing it with each answer's button. No
    // click, or a button that matches no answer, returns 0.
    for (int answer : layout.Answers)
      if (clicked && clicked == box.button(ButtonOf(answer))) return answer;
    return 0;
  }
};

}  // namespace

TWSDialogs& WSDialogs() { return NeverDestroyed<TQtWSDialogs>(); }
