#pragma once

#include <QHash>

namespace ovik::documents {

// The allocations waiting for their documents' saves, by document id and
// the line's row key: one Set (a line's whole set, replacing the stored
// one) a line.
template <typename Set>
class PendingStore {
public:
    const Set* find(qint64 docId, qint64 rowKey) const
    {
        const auto d = pending_.constFind(docId);
        if (d == pending_.cend()) return nullptr;
        const auto l = d->constFind(rowKey);
        return l == d->cend() ? nullptr : &*l;
    }
    void put(qint64 docId, qint64 rowKey, const Set& p) { pending_[docId][rowKey] = p; }
    QHash<qint64, Set> of(qint64 docId) const { return pending_.value(docId); }
    void drop(qint64 docId) { pending_.remove(docId); }

private:
    QHash<qint64, QHash<qint64, Set>> pending_;
};

// A settlement hook whose allocations pend in a store until the save:
// a document given up drops its own.
template <typename Hook, typename Set>
class PendingHook : public Hook {
public:
    void discardPending(qint64 DocID) override { store_.drop(DocID); }
    PendingStore<Set>& store() { return store_; }

protected:
    PendingStore<Set> store_;
};

}  // namespace ovik::documents
