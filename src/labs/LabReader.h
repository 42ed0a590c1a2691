#pragma once

// The field readers of a lab file: each reads one member of an object, checking its type and
// range, and notes a fault (the line and the field) instead of the value when it is wrong. The
// reading goes on after a fault, so that carb-engine-cli lab check lists every one.

#include "labs/LabFile.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class TLabReader {
public:
    void Fault(int Line, const std::string& Field, const std::string& Message);
    const std::vector<TLabError>& Faults() const { return FFaults; }

    // "Path.Name", or Name at the top.
    static std::string Join(const std::string& Path, const std::string& Name);
    // "Path.Name[I + 1]": the items of a list are counted from 1, as the steps are numbered.
    static std::string Item(const std::string& Path, const std::string& Name, std::size_t I);

    // Value is an object; otherwise a fault.
    bool Object(const TJsonValue& Value, const std::string& Path);
    // Value is an object whose members are all among Optional and Required and which has every
    // Required one; a fault for each unknown and each missing field. False when not an object.
    bool Fields(const TJsonValue& Value, const std::string& Path,
                std::initializer_list<const char*> Optional,
                std::initializer_list<const char*> Required);

    // The members' readers: none (and no fault) when the member is absent.
    const TJsonValue* Child(const TJsonValue& Object, const std::string& Path, const char* Name);
    const TJsonValue* List(const TJsonValue& Object, const std::string& Path, const char* Name,
                           std::size_t MinItems = 0);
    const std::string* String(const TJsonValue& Object, const std::string& Path, const char* Name);
    const std::string* Word(const TJsonValue& Object, const std::string& Path, const char* Name,
                            const std::vector<std::string>& Allowed);
    // A number from Low to High (above Low when LowOpen).
    std::optional<double> Number(const TJsonValue& Object, const std::string& Path,
                                 const char* Name, double Low, double High, bool LowOpen = false);
    // The same number as the command line reads its text.
    std::optional<Extended> Real(const TJsonValue& Object, const std::string& Path,
                                 const char* Name, double Low, double High, bool LowOpen = false);
    std::optional<int> Whole(const TJsonValue& Object, const std::string& Path, const char* Name,
                             int Low, int High);
    std::optional<bool> Flag(const TJsonValue& Object, const std::string& Path, const char* Name);
    // {"ru": "...", "en": "..."}, both given and not empty; empty texts when absent.
    TLabText Text(const TJsonValue& Object, const std::string& Path, const char* Name);

    // The same checks of a value itself (a list's item) at Path.
    const std::string* StringValue(const TJsonValue& Value, const std::string& Path);
    const std::string* WordValue(const TJsonValue& Value, const std::string& Path,
                                 const std::vector<std::string>& Allowed);
    TLabText TextValue(const TJsonValue& Value, const std::string& Path);

private:
    std::vector<TLabError> FFaults;

    bool Typed(const TJsonValue& Value, const std::string& Path, TJsonValue::TType Type);
};
