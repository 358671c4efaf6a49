// The stand-in machine's file-selection functions 186 and 488: each call
// is recorded with its parameters in the order pushed (the answer text is
// read by the GUI module's tests, which have the value code);
// a call with another parameter count fails and records nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/services/HostVM.h"

namespace {

using kvhost::CHostVM;

int nAppelle(IVM& vm, int nFonction, const std::vector<std::wstring>& args, int nNb) {
    for (const std::wstring& s : args) vm.bEmpileArgumentW(s.c_str());
    return vm.bAppelleFonction(8, nFonction, nFonction == 186 ? 1 : 0, nNb, nullptr);
}

TEST(HostVMSelectionFichier, RecordedParametersAndCounts) {
    CHostVM vm;
    vm.SetReponseSelectionFichier(L"/tmp/choisi.xlsx");
    const std::vector<std::wstring> six = {L"", L"a.xlsx", L"Titre", L"*.xlsx", L"xlsx", L"1"};
    std::vector<std::wstring> huit = six;
    huit.push_back(L"FI_Fenetre");
    huit.push_back(L"0x1234");
    EXPECT_EQ(nAppelle(vm, 186, six, 6), 1);
    EXPECT_EQ(nAppelle(vm, 488, huit, 8), 1);
    // 186 with 5 parameters (of 6 pushed): refused, not recorded.
    EXPECT_EQ(nAppelle(vm, 186, six, 5), 0);
    const auto sel = vm.SelectionsFichier();
    ASSERT_EQ(sel.size(), 2u);
    EXPECT_EQ(sel[0].nFonction, 186);
    EXPECT_EQ(sel[0].parametres, six);
    EXPECT_EQ(sel[1].nFonction, 488);
    EXPECT_EQ(sel[1].parametres, huit);
}

}  // namespace
