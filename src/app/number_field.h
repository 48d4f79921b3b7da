#pragma once

class QLineEdit;

// What typing may put into a number field.
enum class NumberKeys {
    Integer,  // digits
    Decimal,  // digits and one decimal mark
    Signed,   // digits, minus signs and one decimal mark
    FreeText, // any text, with one decimal mark
};

// The key filter of a number field. A typed "." or the locale's decimal mark enters
// the locale's mark, once per field; a refused key beeps. A paste (its keys, the
// context menu, the middle button) goes in as if its text were typed, or, when a
// character of it would be refused, not at all.
void installNumberField(QLineEdit* edit, NumberKeys keys);
