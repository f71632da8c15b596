// One walk that removes records: every record of a list that matches goes,
// after `removed` has undone what it counted. The walk goes on past a removed
// record, so every match goes in one call.
#pragma once
#include "game/records.h"

template <class Record, class Matches, class Removed>
void RemoveMatching(const RecordList<Record>& list, Matches matches, Removed removed) {
  for (const auto& record : list) {
    if (!matches(*record)) continue;
    removed(*record);
    record->Remove();
  }
}
