// The record lists, the base's list operations and the record globals.
#include "game/records.h"

#include "game/game_reset.h"

std::shared_ptr<RecordList<bbPlayers>> PlayerList = std::make_shared<RecordList<bbPlayers>>();
std::shared_ptr<RecordList<bbItems>> ItemList = std::make_shared<RecordList<bbItems>>();
std::shared_ptr<RecordList<bbEnemies>> EnemyList = std::make_shared<RecordList<bbEnemies>>();
std::shared_ptr<RecordList<bbWeapons>> WeaponList = std::make_shared<RecordList<bbWeapons>>();
std::shared_ptr<RecordList<bbGames>> GameList = std::make_shared<RecordList<bbGames>>();
std::shared_ptr<RecordList<bbTraps>> TrapList = std::make_shared<RecordList<bbTraps>>();
std::shared_ptr<RecordList<bbBackDrops>> BackDropList = std::make_shared<RecordList<bbBackDrops>>();
std::shared_ptr<RecordList<bbExitDoors>> ExitDoorList = std::make_shared<RecordList<bbExitDoors>>();
std::shared_ptr<RecordList<bbstatuses>> StatueList = std::make_shared<RecordList<bbstatuses>>();
std::shared_ptr<RecordList<bbFrag>> FragList = std::make_shared<RecordList<bbFrag>>();

std::shared_ptr<bbPlayers> Player;
std::shared_ptr<bbExitDoors> ExitDoor;
std::shared_ptr<bbGames> Game;

std::shared_ptr<bbItems> CurrentItem;
std::shared_ptr<bbEnemies> CurrentEnemy;
std::shared_ptr<bbWeapons> CurrentWeapon;
std::shared_ptr<bbTraps> CurrentTrap;
std::shared_ptr<bbstatuses> CurrentStatue;

int ListBaseInitDone = 0;

std::shared_ptr<TList> bbPlayers::HomeList() { return PlayerList; }
std::shared_ptr<TList> bbItems::HomeList() { return ItemList; }
std::shared_ptr<TList> bbEnemies::HomeList() { return EnemyList; }
std::shared_ptr<TList> bbWeapons::HomeList() { return WeaponList; }
std::shared_ptr<TList> bbGames::HomeList() { return GameList; }
std::shared_ptr<TList> bbTraps::HomeList() { return TrapList; }
std::shared_ptr<TList> bbBackDrops::HomeList() { return BackDropList; }
std::shared_ptr<TList> bbExitDoors::HomeList() { return ExitDoorList; }
std::shared_ptr<TList> bbstatuses::HomeList() { return StatueList; }
std::shared_ptr<TList> bbFrag::HomeList() { return FragList; }

// ----------------------------------------------------------------- TList
TList::TList() : head_(std::make_shared<TLink>()) {
  head_->next = head_;
  head_->previous = head_;
}

// The ring holds itself through its forward links; break it so the entries go.
// Entries that a walk still holds keep their own successors alive.
TList::~TList() {
  Clear();
  head_->next.reset();
}

LinkRef TList::InsertAfterLink(const RecordRef& value, const LinkRef& predecessor) {
  auto link = std::make_shared<TLink>();
  link->value = value;
  link->serial = nextSerial_++;
  link->next = predecessor->next;
  link->previous = predecessor;
  predecessor->next->previous = link;
  predecessor->next = link;
  return link;
}

LinkRef TList::InsertBeforeLink(const RecordRef& value, const LinkRef& successor) {
  LinkRef predecessor = successor->previous.lock();
  return InsertAfterLink(value, predecessor ? predecessor : head_);
}

LinkRef TList::AddLast(const RecordRef& value) { return InsertBeforeLink(value, head_); }

// The unlinked entry keeps next and previous: a walk standing on it still
// finds the entry that followed it.
void TList::Unlink(TLink* link) {
  LinkRef next = link->next;
  LinkRef previous = link->previous.lock();
  previous->next = next;
  next->previous = previous;
  link->value.reset();
}

void TList::Remove(const TBBType* value) {
  for (TLink* link = head_->next.get(); link != head_.get(); link = link->next.get()) {
    if (link->value.get() == value) {
      Unlink(link);
      return;
    }
  }
}

void TList::Clear() {
  while (!IsEmpty()) Unlink(head_->next.get());
}

RecordRef TList::First() const { return IsEmpty() ? nullptr : head_->next->value; }

RecordRef TList::Last() const {
  if (IsEmpty()) return nullptr;
  return head_->previous.lock()->value;
}

int TList::Count() const {
  int count = 0;
  for (TLink* link = head_->next.get(); link != head_.get(); link = link->next.get()) ++count;
  return count;
}

bool TList::Contains(const TBBType* value) const {
  for (TLink* link = head_->next.get(); link != head_.get(); link = link->next.get())
    if (link->value.get() == value) return true;
  return false;
}

// A record removed while it was the last one still leads to the head; the
// records appended after its removal were never linked behind it, so they are
// found by their order of insertion and visited too.
TList::Walker& TList::Walker::operator++() {
  const bool removed = !at_->value;
  const std::uint64_t serial = at_->serial;
  at_ = at_->next;
  SkipEmpty();
  if (removed && at_.get() == head_) {
    for (LinkRef link = head_->next; link && link.get() != head_; link = link->next)
      if (link->value && link->serial > serial) {
        at_ = link;
        break;
      }
  }
  return *this;
}

// --------------------------------------------------------------- TBBType
int TBBType::Add(const std::shared_ptr<TList>& list) {
  _list = list;
  _link = list ? list->AddLast(shared_from_this()) : nullptr;
  return 0;
}

// Takes the record out of its list and puts it back next to other's entry.
int TBBType::MoveNextTo(const RecordRef& other, bool before) {
  auto list = _list.lock();
  if (!list || !other || other.get() == this || !list->Contains(other.get())) return 0;
  list->Remove(this);
  _link = before ? list->InsertBeforeLink(shared_from_this(), other->_link)
                 : list->InsertAfterLink(shared_from_this(), other->_link);
  return 0;
}

int TBBType::InsertBefore(const RecordRef& other) { return MoveNextTo(other, true); }
int TBBType::InsertAfter(const RecordRef& other) { return MoveNextTo(other, false); }

int TBBType::Remove() {
  if (auto list = _list.lock()) list->Remove(this);
  return 0;
}

// The neighbours of the record's entry; the head, holding no record, gives none.
RecordRef TBBType::NextRecord() const {
  if (!_link || !_link->next) return nullptr;
  return _link->next->value;
}

RecordRef TBBType::PreviousRecord() const {
  if (!_link) return nullptr;
  LinkRef previous = _link->previous.lock();
  return previous ? previous->value : nullptr;
}

// ------------------------------------------------------------- start-up
void CreateRecordLists() {
  PlayerList = std::make_shared<RecordList<bbPlayers>>();
  ItemList = std::make_shared<RecordList<bbItems>>();
  EnemyList = std::make_shared<RecordList<bbEnemies>>();
  WeaponList = std::make_shared<RecordList<bbWeapons>>();
  GameList = std::make_shared<RecordList<bbGames>>();
  TrapList = std::make_shared<RecordList<bbTraps>>();
  BackDropList = std::make_shared<RecordList<bbBackDrops>>();
  ExitDoorList = std::make_shared<RecordList<bbExitDoors>>();
  StatueList = std::make_shared<RecordList<bbstatuses>>();
  FragList = std::make_shared<RecordList<bbFrag>>();
  Player.reset();
  ExitDoor.reset();
  Game.reset();
  CurrentItem.reset();
  CurrentEnemy.reset();
  CurrentWeapon.reset();
  CurrentTrap.reset();
  CurrentStatue.reset();
}

void CreateSingleRecords() {
  Player = bbPlayers::New();
  ExitDoor = bbExitDoors::New();
  Game = bbGames::New();
}

namespace {
// Before start-up every list is empty and the single records do not exist yet.
void ResetRecords() {
  CreateRecordLists();
  ListBaseInitDone = 0;
}
const GameStateReset recordsReset(ResetRecords);
}  // namespace

// The platform is set up by the program before the game's first line, and no
// type registry exists here: only the guard remains.
void InitListBaseFile() {
  if (ListBaseInitDone) return;
  ListBaseInitDone = 1;
}

// ------------------------------------------------------------ utilities
static std::shared_ptr<TList> ListOf(const RecordRef& record) {
  return record ? record->_list.lock() : nullptr;
}

void RemoveLastOfType(const RecordRef& record) {
  if (auto list = ListOf(record))
    if (auto last = list->Last()) last->Remove();
}

void RemoveFirstOfType(const RecordRef& record) {
  if (auto list = ListOf(record))
    if (auto first = list->First()) first->Remove();
}

void RemoveAllOfType(const RecordRef& record) {
  if (auto list = ListOf(record)) list->Clear();
}

std::string ReadCountedString(const Stream& stream) {
  if (BytesLeft(stream) < 4) return std::string();
  const int length = FetchInt32(stream);
  if (length < 1 || length > 1048575 || BytesLeft(stream) < length) return std::string();
  return FetchText(stream, length);
}

int LegacyIdentity2(int value) { return value; }
