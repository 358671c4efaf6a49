// The model module's gate "MainModel" (proxy 11 of module 70), as the
// stand-in library shop answers it beside the logging stand-in module 70:
// each factory answers a test object named after its kind ("Agenda",
// "Planning", "Olap", "Gantt", "DocTexte", "Jeton"); the optional caption
// call is logged and fills the text the test set (SetLibelleOptionnel).
// Knob: SetSansMainModel(true) makes the gate absent (the shop then answers
// null and puts its message in the caller's error object).
#pragma once
#include <string>
#include <vector>

class IMainModel;

namespace kvhost {

IMainModel* piMainModelHote();
void SetSansMainModel(bool bSans);
bool bSansMainModel();
// What the optional caption call fills (empty: answers false, text kept).
void SetLibelleOptionnel(const std::wstring& s);
// The calls the gate received ("Agenda", "LibelleOptionnel <vm>" ...) and
// the releases of the gate.
std::vector<std::string> JournalMainModel();
int nGetNbReleaseMainModel();
void EffaceJournalMainModel();

}  // namespace kvhost
