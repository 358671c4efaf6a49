// The status-bar record of a main window and its cells, from records of the
// fixture writer (barres.yaml): read and dropped, the reader left at the
// record's end, and the reading errors of damaged records.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/BarreMessage.h"

namespace {

std::vector<uint8_t> FichierBarre(const std::string& sNom) {
    std::ifstream f(std::string(KV_BARRES_PATH) + "/" + sNom + ".kvsb", std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void ChargeBarre(CKVBuffer& b, const std::vector<uint8_t>& v) {
    b.SetAll(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
}

// 0 when the record reads, else the error's code.
unsigned nLitBarre(CKVBuffer& b, CBarreMessage& clBarre) {
    try {
        b >> clBarre;
    } catch (const CXError& e) {
        return e.nGetUserErrorCode();
    }
    return 0;
}

}  // namespace

TEST(BarreMessage, RecordsThatRead) {
    for (const char* psz : {"barre1_vide", "barre_v5", "barre_taille_plus_grande", "barre_case_sans_controle",
                            "barre_compte_negatif"}) {
        SCOPED_TRACE(psz);
        const auto v = FichierBarre(psz);
        ASSERT_FALSE(v.empty());
        CKVBuffer b;
        ChargeBarre(b, v);
        CBarreMessage clBarre(nullptr);
        EXPECT_EQ(nLitBarre(b, clBarre), 0u);
        EXPECT_EQ(b.nGetOffset(), v.size()) << "the reader ends at the record's end";
        EXPECT_EQ(clBarre.nGetNbCase(), 0) << "cells are dropped";
    }
    // Version 1, no cell, no tail: 12 bytes.
    EXPECT_EQ(FichierBarre("barre1_vide").size(), 12u);
}

TEST(BarreMessage, CellFields) {
    // The first cell of barre_v5 (after the bar's version and count).
    const auto v = FichierBarre("barre_v5");
    CKVBuffer b;
    ChargeBarre(b, v);
    b.Seek(8, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CCaseStatusBar c;
    b >> c;
    EXPECT_EQ(c.nGetIDObjet(), 62);
    EXPECT_STREQ(c.pszGetName(), L"CASE_1");
    EXPECT_EQ(c.qwGetID(), 0x10u);
    EXPECT_STREQ(c.sGetTexte1().pszGet(), L"Pr\u00eat");
    EXPECT_EQ(c.nGetValeur1(), 3);
    EXPECT_STREQ(c.sGetTexte2().pszGet(), L"b");
    EXPECT_EQ(c.nGetValeur2(), 4);
    EXPECT_EQ(c.pnGetValeurs3()[0], 1);
    EXPECT_EQ(c.pnGetValeurs3()[3], 4);
    EXPECT_STREQ(c.sGetTexte3().pszGet(), L"c");
    // The second cell carries an image style, consumed with it.
    CCaseStatusBar c2;
    b >> c2;
    EXPECT_STREQ(c2.pszGetName(), L"CASE_2");
    CCaseStatusBar c3;
    b >> c3;
    EXPECT_STREQ(c3.pszGetName(), L"CASE_3");
}

TEST(BarreMessage, DamagedRecords) {
    struct Cas {
        const char* pszFichier;
        unsigned nErreur;
    };
    const Cas cas[] = {
        {"barre_case_trop_petite", 10011},   // a cell size below what its fields take
        {"barre_compte_enorme", 10011},      // a count the bytes left cannot hold
        {"barre_version_0", 10014},
        {"barre_version_102", 10084},
        {"case_version_102", 10084},
        {"barre_queue_hors_tampon", 10011},  // a tail size past the buffer
        {"barre_case_coupee", 10011},        // a cell cut short: its size points past the end
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszFichier);
        const auto v = FichierBarre(c.pszFichier);
        ASSERT_FALSE(v.empty());
        CKVBuffer b;
        ChargeBarre(b, v);
        CBarreMessage clBarre(nullptr);
        EXPECT_EQ(nLitBarre(b, clBarre), c.nErreur);
        EXPECT_LE(b.nGetOffset(), b.nGetSize());
        EXPECT_EQ(clBarre.nGetNbCase(), 0);
    }
}
