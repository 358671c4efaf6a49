// The start of the URL of the current web call, built from the request's
// protocol, host and port (NSTalmek::CInformationsProtocoleHotePort).
#pragma once

class CURLTalmek {
public:
    // Writes scheme, "://", host and the port suffix into szURL, each piece
    // cut to what still fits (the text always ends within the buffer).
    // Example: Forwarded "proto=https;host=srv1" and SERVER_PORT 8080 give
    // "https://srv1:8080".
    static void s_ConstruitProtocoleHoteAppelCourante(char (&szURL)[2049]);
};
