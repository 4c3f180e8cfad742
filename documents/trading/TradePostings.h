#pragma once

#include "PostingRule.h"
#include "TradeDocKind.h"

namespace ovik::documents {

class TradeDocument;

// The sides a trading kind posts its rows on.
PostingRule postingRuleOf(const TradeDocKind& kind);
// partyTotal of a trading document's grids.
PartyTotal partyTotal(const TradeDocument& doc);
// buildPostings of a trading document's grids, by its kind's rule.
PostingSet buildPostings(const TradeDocument& doc);

}  // namespace ovik::documents
