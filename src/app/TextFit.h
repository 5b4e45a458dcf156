#pragma once

class QWidget;

// A translation longer than the English text it replaces still shows whole:
// a caption placed by hand (a label up to the next control on its row, a
// button, a group box's title, a list field's items) that has no room at
// its font gets a smaller font, down to three quarters of it; places and
// sizes stay as they are. An English window fits and is left untouched.
void fitTexts(QWidget &top);
