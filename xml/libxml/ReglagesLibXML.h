// The module's settings of libxml2's process-wide state (encoding aliases,
// input callbacks, node-deregistration hook, silent generic errors) and its
// clean-up. Applying is idempotent until the next clean-up, so that the
// settings are made once however many initialisations ask for them, and made
// again when libxml2 was cleaned up in between.
#pragma once

class CReglagesLibXML {
public:
    // Applies the settings unless they are in place; true when this call applied them.
    static bool s_bApplique();
    // Releases libxml2's global state (encoding handlers and aliases, input
    // callbacks, built-in schema types...) when the settings are in place;
    // they must be applied again before libxml2 is used.
    static void s_Nettoie();
    static bool s_bEnPlace();
};
