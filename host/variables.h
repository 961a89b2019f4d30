/*
 * Declares the host's variable and the objects that describe its type. A variable carries class
 * flags, handling flags, six action lists, label, help, constant unit, validity and a current
 * Value, and it points to one ITypeDescriptor. The descriptor holds the type code, size, limits by
 * index, scaling and formats. For enumerations it also holds entries keyed by value or by bit
 * mask. A bit entry in turn holds a functional class, an IBitStatus with an output status list,
 * and an action reference. For index types, the descriptor names the indexed array and the list of
 * valid indexes.
 */
#pragma once
// The host's variable object and its type model.
#include <cstdint>
#include <string>

#include "host/items.h"

namespace host {

// Passed as the int32 argument of ITypeDescriptor::SetTypeCode. The numbering has gaps: 1, 9 and
// 10 are not named here.
enum VariableType : std::int32_t {
  TYPE_FLOAT = 0,
  TYPE_INTEGER = 2,
  TYPE_UNSIGNED_INTEGER = 3,
  TYPE_ENUMERATED = 4,
  TYPE_BIT_ENUMERATED = 5,
  TYPE_INDEX = 6,
  TYPE_ASCII = 7,
  TYPE_PACKED_ASCII = 8,
  TYPE_DATE = 11,
};

// Indexes into IClassFlags. The largest, CLASS_LOCAL at 12, is the last of the kClassFlagCount
// positions, 0 through 12.
enum VarClass : std::int32_t {
  CLASS_0 = 0,
  CLASS_1 = 1,
  CLASS_2 = 2,
  CLASS_HART = 7,
  CLASS_DEVICE = 8,
  CLASS_DYNAMIC = 9,
  CLASS_DIAGNOSTIC = 10,
  CLASS_LOCAL = 12,
};
constexpr int kClassFlagCount = 13;

// Values for the flag argument of IDDVariable::SetHandling, each paired with a bool.
enum HandlingFlag : std::int32_t { HANDLING_WRITE = 0, HANDLING_READ = 1 };

// Names the six lists that IDDVariable takes through its separate Set...Actions setters, in the
// same order.
enum ActionListKind : std::int32_t {
  ACTIONS_PRE_EDIT = 0,
  ACTIONS_POST_EDIT = 1,
  ACTIONS_PRE_READ = 2,
  ACTIONS_POST_READ = 3,
  ACTIONS_PRE_WRITE = 4,
  ACTIONS_POST_WRITE = 5,
};

// Indexes for IBitStatus::SetStatusClass. Like VariableType, they are sparse.
enum BitStatusClass : std::int32_t {
  STATUS_HARDWARE = 0,
  STATUS_SOFTWARE = 1,
  STATUS_MISC = 5,
  STATUS_CORRECTABLE = 9,
  STATUS_MORE = 13,
  STATUS_IGNORE_IN_TEMPORARY_MASTER = 15,
};

// OutputStatusKind goes to IOutputStatus::SetKind, and OutputStatusFlag is the index argument of
// its SetFlag.
enum OutputStatusKind : std::int32_t { OUTPUT_DYNAMIC_VARIABLE = 0, OUTPUT_ANALOG_OUTPUT = 2 };
enum OutputStatusFlag : std::int32_t { OUTPUT_FLAG_MANUAL = 0, OUTPUT_FLAG_BAD = 1 };

// This interface has no kClassName, so host::New cannot create it. Among these interfaces,
// IDDVariable::Class returns one and IBitEnumEntry::SetFunctionalClass takes one.
class IClassFlags : public virtual IObject {
 public:
  virtual void SetFlag(std::int32_t index, bool value) = 0;
  virtual bool Flag(std::int32_t index) = 0;
};

class IEnumEntry : public virtual IObject {
 public:
  static constexpr const char* kClassName = "EnumEntry";
  // The value that this entry describes. ITypeDescriptor::SetEntry receives its own value key
  // separately.
  virtual void SetValue(std::int32_t value) = 0;
  virtual void SetDescription(const std::string& text) = 0;
  virtual std::string Description() = 0;
  virtual void SetHelp(const std::string& text) = 0;
};

class IOutputStatus : public virtual IObject {
 public:
  static constexpr const char* kClassName = "OutputStatus";
  virtual void SetFlag(std::int32_t index, bool value) = 0;
  virtual void SetKind(std::int32_t kind) = 0;
};

// Add takes no position arguments.
class IOutputStatusList : public virtual IObject {
 public:
  static constexpr const char* kClassName = "OutputStatusList";
  virtual void Add(const Ref<IOutputStatus>& status) = 0;
};

class IBitStatus : public virtual IObject {
 public:
  static constexpr const char* kClassName = "BitStatus";
  // OutputStatuses and SetOutputStatuses read or replace the list. Status and SetStatus on
  // IBitEnumEntry do the same for the status itself.
  virtual Ref<IOutputStatusList> OutputStatuses() = 0;
  virtual void SetOutputStatuses(const Ref<IOutputStatusList>& list) = 0;
  virtual void SetStatusClass(std::int32_t index, bool value) = 0;
};

class IBitEnumEntry : public virtual IObject {
 public:
  static constexpr const char* kClassName = "BitEnumEntry";
  // The mask that this bit entry describes. ITypeDescriptor::SetBitEntry receives its own mask key
  // separately.
  virtual void SetMask(std::int32_t mask) = 0;
  virtual void SetDescription(const std::string& text) = 0;
  virtual void SetHelp(const std::string& text) = 0;
  virtual void SetFunctionalClass(const Ref<IClassFlags>& flags) = 0;
  virtual Ref<IBitStatus> Status() = 0;
  virtual void SetStatus(const Ref<IBitStatus>& status) = 0;
  virtual void SetAction(const Ref<IItemRef>& ref) = 0;
};

class IIndexList : public virtual IObject {
 public:
  static constexpr const char* kClassName = "IndexList";
  // Each index is a Variant, so a valid index keeps whatever kind it was given.
  virtual void Add(const Variant& index) = 0;
};

class ITypeDescriptor : public virtual IObject {
 public:
  static constexpr const char* kClassName = "TypeDescriptor";
  virtual void SetTypeCode(std::int32_t code) = 0;
  // Size and arithmetic option are 16-bit, while the type code is a 32-bit int.
  virtual void SetSize(std::int16_t size) = 0;
  virtual void SetArithmeticOption(std::int16_t option) = 0;
  // Limits are set per index, so a descriptor can hold several minimum and maximum values. Each
  // limit is a Variant and keeps its own kind.
  virtual void SetMinValue(std::int32_t index, const Variant& value) = 0;
  virtual void SetMaxValue(std::int32_t index, const Variant& value) = 0;
  virtual void SetScalingFactor(const Variant& factor) = 0;
  virtual void SetDisplayFormat(const std::string& format) = 0;
  virtual void SetEditFormat(const std::string& format) = 0;
  // Separate bounds for plain and bit enumerations. Plain entries are keyed by value, and bit
  // entries by mask.
  virtual void SetEnumBound(std::int32_t bound) = 0;
  virtual void SetBitEnumBound(std::int32_t bound) = 0;
  // Entry reads back a plain entry by the same value key that SetEntry used. There is no matching
  // getter for bit entries.
  virtual Ref<IEnumEntry> Entry(std::int32_t value) = 0;
  virtual void SetEntry(std::int32_t value, const Ref<IEnumEntry>& entry) = 0;
  virtual void SetBitEntry(std::int32_t mask, const Ref<IBitEnumEntry>& entry) = 0;
  // The indexed array and the valid index list each have a getter and a setter, like the lists
  // elsewhere.
  virtual Ref<IDDArray> IndexedArray() = 0;
  virtual void SetIndexedArray(const Ref<IDDArray>& array) = 0;
  virtual Ref<IIndexList> ValidIndexes() = 0;
  virtual void SetValidIndexes(const Ref<IIndexList>& list) = 0;
};

class IDDVariable : public IItemView {
 public:
  static constexpr const char* kClassName = "DDVariable";
  // Class has no setter, so flags are changed on the returned object.
  virtual Ref<IClassFlags> Class() = 0;
  virtual void SetConstantUnit(const std::string& unit) = 0;
  virtual void SetHelp(const std::string& text) = 0;
  virtual void SetLabel(const std::string& text) = 0;
  // Each action list is set as a whole IReferenceList. There are no getters for these lists.
  virtual void SetPreEditActions(const Ref<IReferenceList>& list) = 0;
  virtual void SetPostEditActions(const Ref<IReferenceList>& list) = 0;
  virtual void SetPreReadActions(const Ref<IReferenceList>& list) = 0;
  virtual void SetPostReadActions(const Ref<IReferenceList>& list) = 0;
  virtual void SetPreWriteActions(const Ref<IReferenceList>& list) = 0;
  virtual void SetPostWriteActions(const Ref<IReferenceList>& list) = 0;
  // TypeInfo reads the descriptor, and SetTypeInfo replaces it.
  virtual Ref<ITypeDescriptor> TypeInfo() = 0;
  virtual void SetTypeInfo(const Ref<ITypeDescriptor>& descriptor) = 0;
  virtual bool Validity() = 0;
  // A stored flag, apart from the result of IDDDataModel::ComputeVarValidity.
  virtual void SetValidity(bool valid) = 0;
  virtual void SetHandling(std::int32_t flag, bool value) = 0;
  // Returns a Variant by value, the same type used for limits and indexes.
  virtual Variant Value() = 0;
};

}  // namespace host
