/*
 * Turns classic message-dialog calls into the application's message box, and shows the platform
 * print dialog for the program's printer over the user's current window.
 */
#include "Dialogs.h"

#include "Forms.h"
#include "Printers.h"
#include "WSPrinters.h"

int MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int) {
  UINT flags = MB_OK;
  // First match wins: {mbYes, mbNo, mbCancel} gives Yes/No/Cancel, any set with mbAbort gives
  // Abort/Retry/Ignore, and an unmatched set such as {mbIgnore} alone gives plain OK.
  if (buttons.contains(mbYes) && buttons.contains(mbNo))
    flags = buttons.contains(mbCancel) ? MB_YESNOCANCEL : MB_YESNO;
  else if (buttons.contains(mbRetry) && buttons.contains(mbCancel))
    flags = MB_RETRYCANCEL;
  else if (buttons.contains(mbAbort))
    flags = MB_ABORTRETRYIGNORE;
  else if (buttons.contains(mbOK) && buttons.contains(mbCancel))
    flags = MB_OKCANCEL;
  // mtInformation keeps this caption; mtCustom gets an empty one and no icon.
  const char* caption = "Information";
  switch (type) {
    case mtWarning:
      flags |= MB_ICONWARNING;
      caption = "Warning";
      break;
    case mtError:
      flags |= MB_ICONERROR;
      caption = "Error";
      break;
    case mtInformation:
      flags |= MB_ICONINFORMATION;
      break;
    case mtConfirmation:
      flags |= MB_ICONQUESTION;
      caption = "Confirm";
      break;
    case mtCustom:
      caption = "";
      break;
  }
  // The message-box answers and the dialog results share their numbers.
  return Application ? Application->MessageBox(message, caption, flags) : mrCancel;
}

bool TPrintDialog::Execute() {
  TPrinter* printer = Printer();
  // Over the window the user works in, or the main one when none is active.
  TCustomForm* over = Screen ? Screen->ActiveForm() : nullptr;
  if (!over && Application) over = Application->MainForm();
  return WSPrinters().ExecuteDialog(printer->Handle(), printer->Title(), over);
}
