// What the tests of the link to the virtual machine share: a fixture that
// leaves the link unbound before and after each test, and the stand-in's
// journal as "name(arguments)" lines.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/vmlink/KVLiaisonVM.h"
#include "host/vm/VMExterne.h"

class CFixtureLiaisonVM : public ::testing::Test {
protected:
    void SetUp() override {
        KVTerm();
        KVSetCheminVM(nullptr);
        kvhost::ReglagesKLE() = {};
        kvhost::VideJournalKLE();
    }
    void TearDown() override {
        KVTerm();
        KVSetCheminVM(nullptr);
        kvhost::ReglagesKLE() = {};
        pKVSetContexte(nullptr);
    }
    // Binds the stand-in virtual machine and empties its journal.
    static void Lie() {
        ASSERT_EQ(0, nKVInitFromNameA(KV_VM_PATH, 0));
        kvhost::VideJournalKLE();
    }
    static std::vector<std::string> Lignes() {
        std::vector<std::string> v;
        for (const kvhost::CAppelKLE& a : kvhost::JournalKLE()) v.push_back(a.sNom + "(" + a.sArgs + ")");
        return v;
    }
    static std::string sDerniere() {
        auto v = Lignes();
        return v.empty() ? std::string() : v.back();
    }
    static STKLEContexte* pDernierContexte() {
        auto v = kvhost::JournalKLE();
        return v.empty() ? nullptr : v.back().pCtx;
    }
};
