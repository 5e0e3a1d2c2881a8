#include "ui/menus/MenuMnemonics.h"

#include <QAction>
#include <QMenu>

#include <map>
#include <set>
#include <vector>

namespace MenuMnemonics {

namespace {

constexpr const char* kAttached = "vorlaneMnemonicsAttached";

// The character after a lone "&" (a doubled one shows "&"); a null character when none.
QChar accessLetter(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1].toLower();
        ++i;
    }
    return {};
}

// A letter or digit a caption could take, at its place in the caption.
struct Candidate {
    QChar Letter;
    qsizetype Place;
};

// Each letter and digit of a caption once, at its best place: the initials of its words first,
// then the others, in caption order.
std::vector<Candidate> candidatesOf(const QString& caption) {
    std::vector<Candidate> initials;
    std::vector<Candidate> others;
    bool wordStart = true;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        if (c == QLatin1Char('&')) {
            ++i; // a doubled "&": shown as one, never a letter
            wordStart = false;
            continue;
        }
        if (c.isLetterOrNumber())
            (wordStart ? initials : others).push_back({c.toLower(), i});
        wordStart = c.isSpace();
    }
    std::vector<Candidate> ordered;
    std::set<QChar> seen;
    for (const auto* list : {&initials, &others})
        for (const Candidate& candidate : *list)
            if (seen.insert(candidate.Letter).second)
                ordered.push_back(candidate);
    return ordered;
}

// Matches captions to letters so that as many captions as can get one do: each tries its
// letters in order and may move an earlier caption to another of its letters to free one.
class LetterMatch {
public:
    explicit LetterMatch(const std::vector<std::vector<Candidate>>& candidates)
        : Candidates(candidates), Chosen(candidates.size(), -1) {
        for (size_t item = 0; item < Candidates.size(); ++item) {
            std::set<QChar> visited;
            place(item, visited);
        }
    }
    // The index of the item's chosen candidate; -1 for none.
    int ChosenOf(size_t item) const { return Chosen[item]; }

private:
    // A free letter first; only when none is left, one that another caption can give up.
    bool place(size_t item, std::set<QChar>& visited) {
        for (size_t k = 0; k < Candidates[item].size(); ++k)
            if (!Holder.count(Candidates[item][k].Letter))
                return take(item, k, visited);
        for (size_t k = 0; k < Candidates[item].size(); ++k) {
            const QChar letter = Candidates[item][k].Letter;
            if (!visited.insert(letter).second)
                continue;
            if (place(Holder.at(letter), visited))
                return take(item, k, visited);
        }
        return false;
    }

    bool take(size_t item, size_t k, std::set<QChar>& visited) {
        visited.insert(Candidates[item][k].Letter);
        Holder[Candidates[item][k].Letter] = item;
        Chosen[item] = int(k);
        return true;
    }

    const std::vector<std::vector<Candidate>>& Candidates;
    std::vector<int> Chosen;
    std::map<QChar, size_t> Holder;
};

} // namespace

QStringList WithAccessLetters(const QStringList& captions) {
    std::set<QChar> taken;
    for (const QString& caption : captions)
        if (const QChar letter = accessLetter(caption); !letter.isNull())
            taken.insert(letter);
    QStringList lettered = captions;
    std::vector<qsizetype> open;
    std::vector<std::vector<Candidate>> candidates;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        if (captions[i].isEmpty() || !accessLetter(captions[i]).isNull())
            continue;
        std::vector<Candidate> free = candidatesOf(captions[i]);
        std::erase_if(free, [&](const Candidate& c) { return taken.count(c.Letter) > 0; });
        open.push_back(i);
        candidates.push_back(std::move(free));
    }
    const LetterMatch match(candidates);
    for (size_t item = 0; item < open.size(); ++item) {
        QString& caption = lettered[open[item]];
        const int chosen = match.ChosenOf(item);
        // When the captions hold too few letters for all of them, the one left over shares its
        // first letter; pressing it again moves on to the next item of that letter.
        const std::vector<Candidate> all =
            chosen < 0 ? candidatesOf(caption) : std::vector<Candidate>{};
        if (chosen >= 0)
            caption.insert(candidates[item][size_t(chosen)].Place, QLatin1Char('&'));
        else if (!all.empty())
            caption.insert(all.front().Place, QLatin1Char('&'));
    }
    return lettered;
}

void Assign(const QList<QAction*>& actions) {
    QStringList captions;
    for (const QAction* action : actions)
        captions << (action->isSeparator() ? QString() : action->text());
    const QStringList lettered = WithAccessLetters(captions);
    for (qsizetype i = 0; i < actions.size(); ++i)
        if (lettered[i] != captions[i])
            actions[i]->setText(lettered[i]);
}

void Attach(QMenu& menu) {
    if (menu.property(kAttached).toBool())
        return;
    menu.setProperty(kAttached, true);
    const auto assign = [&menu] {
        Assign(menu.actions());
        for (QAction* action : menu.actions())
            if (QMenu* submenu = action->menu())
                Attach(*submenu);
    };
    // Connected after the menu's own filling, so the entries it makes get letters too.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, assign);
    assign();
}

} // namespace MenuMnemonics
