#pragma once

#include "model/errors.h"

#include <QLineEdit>

#include <initializer_list>
#include <string>

class QButtonGroup;
class QRadioButton;
class QWidget;

// Entering the edit (by Tab or by a click) selects its whole text, so typing replaces it.
void installSelectForEdit(QLineEdit* edit);

// An exclusive group of radio buttons whose ids are their positions, as in a radio group
// whose item index is a stored code.
QButtonGroup* makeRadioGroup(QWidget* owner, std::initializer_list<QRadioButton*> items);

// Checks the item at index, clamped to the group's items.
void setRadioIndex(QButtonGroup* group, int index);

// Title bar with only the close box. Some window managers still draw minimise and
// maximise buttons; the dialog then returns to its normal state at once, so it never
// hides behind its blocked owner nor fills the screen.
void keepCloseBoxOnly(QWidget* dialog);

// The shared look of our fixed-size dialogs: keepCloseBoxOnly at the laid-out size.
void makeFixedDialog(QWidget* dialog);

// A dialog the user may resize and maximise: the maximise and close boxes. A minimised
// dialog returns at once, as it would otherwise hide behind its blocked owner.
void makeSizeableDialog(QWidget* dialog);

// Places a top-level window in the middle of its screen.
void centreOnScreen(QWidget* window);

// Reads what the user typed into field. A text that does not read is the user's
// slip: the focus goes back to the field and an InputError carries the message.
template <class Read> auto readTypedField(QLineEdit* field, Read read) {
    try {
        return read(field->text().toStdString());
    } catch (const ConvertError& e) {
        field->setFocus();
        throw InputError(e.what());
    } catch (const InputError&) {
        field->setFocus();
        throw;
    }
}
