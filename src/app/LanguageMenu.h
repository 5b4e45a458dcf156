#pragma once

class QMenu;

// Help > Language: the system's language, English or a translated one. The
// choice is remembered (Language::remember) and takes effect at the next
// start; the menu says so.
QMenu *addLanguageMenu(QMenu &help);
