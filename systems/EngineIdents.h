#pragma once
// The revision idents of the engine models' source files, one function per
// file. Nothing registers them with the configuration report.
namespace engine_idents {
const char* BasicEngineEpr();
const char* BasicEngineEgt();
const char* BasicEngineFf();
const char* BasicEngineN3();
const char* BasicEngineN2();
const char* BasicEngineN1();
const char* BasicEngineBasicTables();
}  // namespace engine_idents
