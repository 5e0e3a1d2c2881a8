// Access letters of menus: every item of a menubar's menus, and every menu of the menubar, has
// one, unique within its menu, so Alt+letter opens a menu and a letter chooses an item. A
// caption that brings its own keeps it; the others take the first free initial of a word, else
// the first free letter or digit, matched so that as many captions as possible get a letter of
// their own. Where a menu's captions hold fewer letters than it has items, the items left over
// share one. Self-filling menus get theirs each time they are shown, after they have filled
// themselves.
#pragma once

#include <QList>
#include <QStringList>

class QAction;
class QMenu;

namespace MenuMnemonics {

// The captions, each without an access letter given one not taken by another of them where
// their captions allow; empty captions take none.
QStringList WithAccessLetters(const QStringList& captions);

// Gives each of the actions (one menu's, or the menubar's menus) without an access letter one
// not taken by another of them where their captions allow; separators and empty captions take
// none.
void Assign(const QList<QAction*>& actions);

// Assigns the menu's letters now and again before every showing, and the same for its
// submenus, found now or later. Safe to call more than once for a menu.
void Attach(QMenu& menu);

} // namespace MenuMnemonics
