/*
 * Declares one registration procedure per kind. Each has the same shape as DDDataModel's Init
 * methods, a model and two lists, so the calls forward directly, and each procedure uses at most
 * one of the lists.
 */
#pragma once
// Registration of the catalogue's items with the host, one procedure per kind.
#include <string_view>

#include "host/component.h"

namespace package {

using host::Ref;
using ListRef = const Ref<host::IReferenceList>&;
using ModelArg = const Ref<host::IComponentModel>&;

// Registers a single variable; RegisterVariables calls it once for each catalogue entry.
void RegisterVariable(ModelArg model, std::string_view name);
void RegisterVariables(ModelArg model, ListRef command_list, ListRef relation_list);
void RegisterCommands(ModelArg model, ListRef command_list, ListRef relation_list);
void RegisterMenus(ModelArg model, ListRef command_list, ListRef relation_list);
void RegisterEditDisplays(ModelArg model, ListRef command_list, ListRef relation_list);
void RegisterMethods(ModelArg model, ListRef command_list, ListRef relation_list);
void RegisterRelations(ModelArg model, ListRef command_list, ListRef relation_list);
void RegisterArrays(ModelArg model, ListRef command_list, ListRef relation_list);
void RegisterCollections(ModelArg model, ListRef command_list, ListRef relation_list);

}  // namespace package
