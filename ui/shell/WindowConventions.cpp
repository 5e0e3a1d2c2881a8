#include "ui/shell/WindowConventions.h"

#include "ui/base/ControlNames.h"
#include "ui/base/ScreenFit.h"
#include "ui/base/TabOrder.h"
#include "ui/menus/MenuMnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextDocument>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

// A caption that can carry an access letter: a button's, a label's, a tab's or a group's.
struct Caption {
    QWidget* Owner;
    int Tab; // the tab of a tab bar; -1 for other owners
    QString Text;
    // Whether the caption takes a letter when it has none; the others take part only with the
    // letters they hold.
    bool Wanted;
};

void setCaption(const Caption& caption, const QString& text) {
    if (caption.Tab >= 0)
        static_cast<QTabBar*>(caption.Owner)->setTabText(caption.Tab, text);
    else if (auto* button = qobject_cast<QAbstractButton*>(caption.Owner))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(caption.Owner))
        label->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(caption.Owner))
        group->setTitle(text);
}

std::vector<Caption> captionsOf(QWidget& window) {
    std::vector<Caption> captions;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->window() != &window)
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            captions.push_back(
                {button, -1, button->text(), qobject_cast<QPushButton*>(button) != nullptr});
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A label names its buddy's letter; without a buddy its "&" is shown as it is.
            if (label->buddy() && label->textFormat() != Qt::RichText &&
                !Qt::mightBeRichText(label->text()))
                captions.push_back({label, -1, label->text(), true});
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            captions.push_back({group, -1, group->title(), false});
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                captions.push_back({tabs, tab, tabs->tabText(tab), false});
        } else if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
            // Alt with a menu's letter opens the menu: no control may take it.
            for (const QAction* menu : bar->actions())
                captions.push_back({bar, -1, menu->text(), false});
        }
    }
    return captions;
}

// The page of a stacked panel that holds the widget, the nearest one; none outside a panel.
QWidget* pageOf(const QWidget* widget, const QWidget& window) {
    for (QWidget* up = widget->parentWidget(); up && up != &window; up = up->parentWidget())
        if (qobject_cast<QStackedWidget*>(up->parentWidget()))
            return up;
    return nullptr;
}

// The pages that hold the widget, the outermost first; empty outside every panel.
std::vector<QWidget*> pagesOf(const QWidget* widget, const QWidget& window) {
    std::vector<QWidget*> pages;
    for (QWidget* page = pageOf(widget, window); page; page = pageOf(page, window))
        pages.insert(pages.begin(), page);
    return pages;
}

// The letters the chosen captions take as one set, each lettered text in the order chosen;
// captions that take no letter of their own take part only with the ones they hold.
QStringList lettersFor(const std::vector<Caption>& captions, const std::vector<size_t>& chosen) {
    QStringList texts;
    for (size_t i : chosen) {
        const Caption& caption = captions[i];
        const bool holds = caption.Text.contains(QLatin1Char('&'));
        texts << (caption.Wanted || holds ? caption.Text : QString());
    }
    return MenuMnemonics::WithAccessLetters(texts);
}

bool allApart(const QStringList& lettered) {
    std::set<int> letters;
    for (const QString& text : lettered)
        if (const QKeySequence key = QKeySequence::mnemonic(text); !key.isEmpty())
            if (!letters.insert(key[0].toCombined()).second)
                return false;
    return true;
}

// Gives the chosen captions their lettered texts, those for which take says so.
void give(std::vector<Caption>& captions, const std::vector<size_t>& chosen,
          const QStringList& lettered, const std::function<bool(const Caption&)>& take) {
    for (size_t k = 0; k < chosen.size(); ++k) {
        Caption& caption = captions[chosen[k]];
        if (caption.Wanted && lettered[qsizetype(k)] != caption.Text && take(caption)) {
            setCaption(caption, lettered[qsizetype(k)]);
            caption.Text = lettered[qsizetype(k)];
        }
    }
}

} // namespace

void WindowConventions::GiveAccessLetters(QWidget& window) {
    std::vector<Caption> captions = captionsOf(window);
    std::map<QWidget*, std::vector<size_t>> byPage;
    for (size_t i = 0; i < captions.size(); ++i)
        byPage[pageOf(captions[i].Owner, window)].push_back(i);
    // The captions outside the pages first: an earlier caption keeps a letter once it has one.
    std::vector<size_t> all = byPage[nullptr];
    for (const auto& [page, members] : byPage)
        if (page)
            all.insert(all.end(), members.begin(), members.end());
    const auto always = [](const Caption&) { return true; };
    const QStringList together = lettersFor(captions, all);
    if (allApart(together) || byPage.size() == 1) {
        give(captions, all, together, always);
        return;
    }
    // Too few letters for every caption at once: the pages of a panel are never shown together,
    // so each may reuse the letters of the others. The captions outside the pages keep the
    // letters they take with all of them, and each page then letters its own clear of those
    // and of the pages around it.
    give(captions, all, together,
         [&](const Caption& caption) { return pageOf(caption.Owner, window) == nullptr; });
    std::vector<QWidget*> pages;
    for (const auto& [page, members] : byPage)
        if (page)
            pages.push_back(page);
    std::stable_sort(pages.begin(), pages.end(), [&](QWidget* a, QWidget* b) {
        return pagesOf(a, window).size() < pagesOf(b, window).size();
    });
    for (QWidget* page : pages) {
        std::vector<size_t> seen = byPage[nullptr];
        for (QWidget* around : pagesOf(page, window))
            seen.insert(seen.end(), byPage[around].begin(), byPage[around].end());
        seen.insert(seen.end(), byPage[page].begin(), byPage[page].end());
        give(captions, seen, lettersFor(captions, seen), always);
    }
}

namespace {

// Set once a window has been fitted with the frame the window system told.
constexpr const char* kFittedInFrame = "vorlaneFittedInFrame";

bool isProgramWindow(QObject* watched) {
    if (!watched->isWidgetType())
        return false;
    const auto* widget = static_cast<QWidget*>(watched);
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool);
}

} // namespace

WindowConventions::WindowConventions() {
    qApp->installEventFilter(this);
}

WindowConventions::~WindowConventions() {
    qApp->removeEventFilter(this);
}

void WindowConventions::Apply(QWidget& window) {
    ScreenFit::Fit(window);
    // Names first: a label that names a control becomes its buddy and then takes a letter.
    ControlNames::Apply(window);
    GiveAccessLetters(window);
    TabOrder::Apply(window);
}

bool WindowConventions::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress && watched->isWidgetType() &&
        watched == QApplication::focusWidget()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* field = static_cast<QWidget*>(watched);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        const Qt::KeyboardModifiers mods = key->modifiers();
        if (tab && !(mods & (Qt::ControlModifier | Qt::AltModifier)) &&
            isProgramWindow(field->window())) {
            // Read where the controls stand now: a window moves, shows and hides controls as it
            // is resized or turns a page.
            TabOrder::Apply(*field->window());
        } else if (tab && mods.testFlag(Qt::ControlModifier) && TabOrder::TypesTabsIn(*field) &&
                   field->parentWidget()) {
            // Ctrl+Tab leaves a field that types tabs, as Tab leaves the others.
            TabOrder::Apply(*field->window());
            QKeyEvent plain(QEvent::KeyPress, key->key(), mods & Qt::ShiftModifier);
            QCoreApplication::sendEvent(field->parentWidget(), &plain);
            return true;
        }
    }
    if ((type != QEvent::Show && type != QEvent::Move) || !isProgramWindow(watched))
        return false;
    auto& window = *static_cast<QWidget*>(watched);
    if (type == QEvent::Show) {
        Apply(window);
    } else if (window.isVisible() && !window.property(kFittedInFrame).toBool() &&
               ScreenFit::FrameKnown(window)) {
        // The window manager tells the frame only after it has framed the shown window, and
        // places it then: the window fits again in its real frame, once.
        window.setProperty(kFittedInFrame, true);
        ScreenFit::Fit(window);
    }
    return false;
}
