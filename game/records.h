// The game's records and their lists: the player, items, enemies, thrown
// weapons, the game record, traps, backdrops, the exit door, statues and
// firework fragments. Each record type has exactly one list; creating a
// record appends it to its type's list, and every loop of the game walks a
// list in the order the records were appended.
//
// Records are shared: a list holds its records through its entries, and a walk
// or a walk variable (CurrentItem and the others) holds the record it is on, so
// a record removed in the middle of a walk stays valid until nothing refers to
// it any more.
//
// Walking a list:
//   for (const auto& item : *ItemList) { CurrentItem = item; ... }
// Removing the current record, the next one or any other during the walk is
// safe; a removed record not yet reached is not visited; a record created
// during the walk is visited at its end.
#pragma once
#include "game/codes.h"
#include "platform/platform.h"

#include <cstdint>
#include <memory>
#include <string>

class TList;
struct TBBType;
using RecordRef = std::shared_ptr<TBBType>;

// ----------------------------------------------------------------- lists
// One entry of a list. An entry that was unlinked forgets its record but keeps
// its links to its former neighbours, so a walk standing on it goes on.
struct TLink {
  RecordRef value;              // none once the record was removed
  std::shared_ptr<TLink> next;  // the following entry (the head after the last)
  std::weak_ptr<TLink> previous;   // the preceding entry (the head before the first)
  std::uint64_t serial = 0;        // order of insertion into its list
};
using LinkRef = std::shared_ptr<TLink>;

// A ring of entries around a head entry that holds no record.
class TList {
 public:
  TList();
  virtual ~TList();
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;

  LinkRef AddLast(const RecordRef& value);
  LinkRef InsertBeforeLink(const RecordRef& value, const LinkRef& successor);
  LinkRef InsertAfterLink(const RecordRef& value, const LinkRef& predecessor);
  // Unlinks the first entry, from the front, that holds this very record;
  // nothing when there is none.
  void Remove(const TBBType* value);
  void Clear();

  RecordRef First() const;   // none when empty
  RecordRef Last() const;
  int Count() const;
  bool IsEmpty() const { return head_->next == head_; }
  bool Contains(const TBBType* value) const;
  const LinkRef& Head() const { return head_; }

  // Walks over the records as TBBType; RecordList<T> below gives typed walks.
  // The walk reads the next entry only when it moves on, so every removal and
  // append made by the body meanwhile is seen.
  class Walker {
   public:
    Walker(LinkRef at, const TLink* head) : at_(std::move(at)), head_(head) { SkipEmpty(); }
    RecordRef operator*() const { return at_->value; }
    Walker& operator++();
    bool operator!=(const Walker& other) const { return at_ != other.at_; }

   protected:
    void SkipEmpty() {
      while (at_.get() != head_ && !at_->value) at_ = at_->next;
    }
    LinkRef at_;
    const TLink* head_;
  };
  Walker begin() const { return Walker(head_->next, head_.get()); }
  Walker end() const { return Walker(head_, head_.get()); }

 private:
  void Unlink(TLink* link);
  std::uint64_t nextSerial_ = 1;
  LinkRef head_;
};

// A list whose walks give records of one type.
template <class T>
class RecordList : public TList {
 public:
  class TypedWalker : public Walker {
   public:
    using Walker::Walker;
    std::shared_ptr<T> operator*() const { return std::static_pointer_cast<T>(at_->value); }
    TypedWalker& operator++() {
      Walker::operator++();
      return *this;
    }
  };
  TypedWalker begin() const { return TypedWalker(Head()->next, Head().get()); }
  TypedWalker end() const { return TypedWalker(Head(), Head().get()); }
  std::shared_ptr<T> First() const { return std::static_pointer_cast<T>(TList::First()); }
  std::shared_ptr<T> Last() const { return std::static_pointer_cast<T>(TList::Last()); }
};

// ------------------------------------------------------------- the base
// The list-member base of every record type: it knows the list that holds the
// record and the record's entry in it.
struct TBBType : std::enable_shared_from_this<TBBType> {
  std::weak_ptr<TList> _list;   // none until Add
  LinkRef _link;                // none until Add

  virtual ~TBBType() = default;
  virtual int Add(const std::shared_ptr<TList>& list);   // append at the end of list
  virtual int InsertBefore(const RecordRef& other);     // move just before other (in the same list)
  virtual int InsertAfter(const RecordRef& other);      // move just after other's entry
  virtual int Remove();   // out of its list; _list and _link keep their values

 protected:
  int MoveNextTo(const RecordRef& other, bool before);
  RecordRef NextRecord() const;
  RecordRef PreviousRecord() const;
};

// What every record type shares: its constructor New, which appends the new
// record to its type's list, and the walk to its neighbours.
template <class Self>
struct RecordOf : TBBType {
  static std::shared_ptr<Self> New() {
    auto record = std::make_shared<Self>();
    record->Add(Self::HomeList());
    return record;
  }
  virtual std::shared_ptr<Self> After() const { return std::static_pointer_cast<Self>(NextRecord()); }
  virtual std::shared_ptr<Self> Before() const { return std::static_pointer_cast<Self>(PreviousRecord()); }
};

// ------------------------------------------------------ the record types
struct bbPlayers : RecordOf<bbPlayers> {
  static std::shared_ptr<TList> HomeList();
  int X = 0;              // pixels inside the room in play; cell column in the editor and files
  int Y = 0;
  int XS = 0;             // walking step, pixels a frame
  int YS = 0;             // climbing step
  int Frame = 0;          // base frame in the player strip
  int FrameCounter = 0;   // animation phase added to Frame
  int Exist = 0;          // 1 when the start position is placed
  int JumpFrame = 0;      // base frame of the jump pictures
  int FallCounter = 0;    // frames of the current fall
  int Score = 0;
  int Lives = 0;
  int ExtraLife = 0;      // points since the last extra life
  int Gravity = 0;        // not used
  int LastDirection = 0;  // last horizontal move: 0 left, 1 right
  int Direction = 0;      // FacingLeft, FacingRight, FacingLadder
  int State = 0;          // PlayerTool held or in use
  int FrameRate = 0;      // animation tick counter
  int Action = 0;         // PlayerAction
  int RoomX = 0;          // room of the start position
  int RoomY = 0;
  int LastAction = 0;     // not used
  int DyingCounter = 0;   // ticks of the dying sequence
};

struct bbItems : RecordOf<bbItems> {
  static std::shared_ptr<TList> HomeList();
  int X = 0;              // cell column inside its room
  int Y = 0;              // cell row inside its room
  int frame = 0;          // base frame in the item strip, kind * 8
  int framecounter = 0;   // not used
  int FrameRate = 0;      // not used
  int kind = 0;           // ItemKind
  int RoomX = 0;
  int RoomY = 0;
};

struct bbEnemies : RecordOf<bbEnemies> {
  static std::shared_ptr<TList> HomeList();
  int x = 0;                // level-wide pixels (room column * 768 + x in the room)
  int y = 0;                // level-wide pixels (room row * 576 + y in the room)
  int xs = 0;               // horizontal step
  int ys = 0;               // climbing step
  int frame = 0;            // base frame in the enemy strip
  int framecounter = 0;     // animation phase 0/1
  int Kind = 0;             // EnemyKind
  int CoffineX = 0;         // its coffin or appearing point, pixels inside its origin room
  int CoffineY = 0;
  int CoffineCounter = 0;   // coffin opening or appearing step
  int HaltingCounter = 0;   // standing periods; ticks as a block; ticks since killed
  int Fallcounter = 0;      // roller: ticks of falling
  int ID = 0;               // load order, never read
  int JumpCounter = 0;      // index into the jump or bounce table
  int MovingCounter = 0;
  int State = 0;            // EnemyState
  int FrameRate = 0;
  int OriginRoomX = 0;      // room of its coffin
  int OriginRoomY = 0;
  int RoomX = 0;            // current room
  int RoomY = 0;
  int Direction = 0;        // 0 left, 1 right
  int LifeSpan = 0;         // wear counter
  int TempX = 0;            // not used
  int CanClimb = 0;         // not used
  int Block1 = 0;           // roller as a block: tile codes it covers, top-left,
  int Block2 = 0;           // top-right,
  int Block3 = 0;           // bottom-left,
  int Block4 = 0;           // bottom-right
  int Visible = 0;          // 1 drawn, 0 hidden
};

struct bbWeapons : RecordOf<bbWeapons> {
  static std::shared_ptr<TList> HomeList();
  int x = 0;                // level-wide pixels
  int y = 0;
  int xs = 0;               // not used
  int ys = 0;               // not used
  int kind = 0;             // ItemKnife or ItemBoomerang: what it becomes when it lands
  int Frame = 0;            // base frame in the item strip: 56 knife, 59 boomerang
  int FrameRate = 0;        // spin tick counter
  int framecounter = 0;     // spin phase 0-2
  int MapX = 0;             // knife: the thrower's X at the throw, never read
  int MapY = 0;
  int roomx = 0;            // current room
  int roomy = 0;
  int Timer = 0;            // only reset between levels
  int State = 0;            // WeaponState
  int Direction = 0;        // 0 left, 1 right
  int SpiningCounter = 0;   // ticks spent stopped
  int BoomCounter = 0;      // 1 once the flight sound played
  int CollideCounter = 0;   // frames since the throw
};

struct bbGames : RecordOf<bbGames> {
  static std::shared_ptr<TList> HomeList();
  int State = 0;   // the top-level GameState
  int Stage = 0;   // the standard level last started
};

struct bbTraps : RecordOf<bbTraps> {
  static std::shared_ptr<TList> HomeList();
  int X = 0;              // cell column inside its room
  int Y = 0;              // cell row inside its room
  int Kind = 0;           // TrapKind
  int Frame = 0;          // frame of a door in the door strip
  int FrameRate = 0;      // tick counter
  int Framecounter = 0;   // wall builder: rows built so far
  int timer = 0;          // only reset between levels
  int Passing = 0;        // floor and ladder: 1 while the player stands on it
  int NumOfPass = 0;      // passes over it, or frames of pushing
  int Height = 0;         // cells: wall column, ladder length, door height
  int Roomx = 0;
  int Roomy = 0;
  int ID = 0;             // set by the editor, never read
  int State = 0;          // TrapState
  int Block1 = 0;         // stone block: tile codes under its four cells
  int Block2 = 0;
  int Block3 = 0;
  int Block4 = 0;
  int MapX = 0;           // not used
  int MapY = 0;           // not used
};

struct bbBackDrops : RecordOf<bbBackDrops> {
  static std::shared_ptr<TList> HomeList();
  int X = 0;
  int Y = 0;
  int Frame = 0;
  int FrameCounter = 0;
  int FrameRate = 0;
  int RoomX = 0;
  int RoomY = 0;
};

struct bbExitDoors : RecordOf<bbExitDoors> {
  static std::shared_ptr<TList> HomeList();
  int x = 0;              // cell column inside its room
  int y = 0;              // cell row inside its room
  int Frame = 0;          // gold still to take (0-16), then the exit animation (17-30)
  int State = 0;          // DoorState
  int roomx = 0;
  int roomy = 0;
  int FrameRate = 0;      // exit animation tick
  int FrameCounter = 0;   // exit animation step
};

struct bbstatuses : RecordOf<bbstatuses> {
  static std::shared_ptr<TList> HomeList();
  int x = 0;       // cell column inside its room
  int y = 0;       // cell row inside its room
  int frame = 0;   // variant 0 or 1
  int roomx = 0;
  int roomy = 0;
};

struct bbFrag : RecordOf<bbFrag> {
  static std::shared_ptr<TList> HomeList();
  float x = 0.0f;    // pixels
  float y = 0.0f;
  float xs = 0.0f;   // velocity per frame
  float ys = 0.0f;
  int r = 0;         // colour 0-255
  int g = 0;
  int b = 0;
};

// One loaded song of the music folder; kept in MusicCache (music.h), in no
// record list.
struct PrecachedMusic {
  std::string Path;   // "Music/" + the file name as listed
  Sound Music;        // looping; none when the file did not load
};

// ------------------------------------------------------------- globals
extern std::shared_ptr<RecordList<bbPlayers>> PlayerList;
extern std::shared_ptr<RecordList<bbItems>> ItemList;
extern std::shared_ptr<RecordList<bbEnemies>> EnemyList;
extern std::shared_ptr<RecordList<bbWeapons>> WeaponList;
extern std::shared_ptr<RecordList<bbGames>> GameList;
extern std::shared_ptr<RecordList<bbTraps>> TrapList;
extern std::shared_ptr<RecordList<bbBackDrops>> BackDropList;   // stays empty
extern std::shared_ptr<RecordList<bbExitDoors>> ExitDoorList;
extern std::shared_ptr<RecordList<bbstatuses>> StatueList;
extern std::shared_ptr<RecordList<bbFrag>> FragList;

// The three records created once at start-up and reused by every level.
extern std::shared_ptr<bbPlayers> Player;
extern std::shared_ptr<bbExitDoors> ExitDoor;
extern std::shared_ptr<bbGames> Game;

// The record each walk in progress has reached, for the routines its body calls.
extern std::shared_ptr<bbItems> CurrentItem;
extern std::shared_ptr<bbEnemies> CurrentEnemy;
extern std::shared_ptr<bbWeapons> CurrentWeapon;
extern std::shared_ptr<bbTraps> CurrentTrap;
extern std::shared_ptr<bbstatuses> CurrentStatue;

extern int ListBaseInitDone;

// Replaces the ten lists with empty ones and forgets the single records and
// the walk variables (start-up, and a fresh start in tests).
void CreateRecordLists();
// Creates Player, ExitDoor and Game, each appended to its list.
void CreateSingleRecords();
// The base's own start-up step; runs once.
void InitListBaseFile();

// List utilities kept for completeness; no screen of the game uses them.
void RemoveLastOfType(const RecordRef& record);
void RemoveFirstOfType(const RecordRef& record);
void RemoveAllOfType(const RecordRef& record);
// A 32-bit length n, then n bytes as text when 1 <= n <= 1048575 and that
// many bytes are left; otherwise the empty text (the stream is not read past
// its end).
std::string ReadCountedString(const Stream& stream);
int LegacyIdentity2(int value);
