// https is only as good as its certificate check: a server on this machine with a certificate
// no authority signed must be refused, before any byte of the body is taken.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "TempDir.h"
#include "platform/backend/desktop/system/CurlHttpClient.h"

using namespace Engine;
using namespace Engine::System;

namespace {

// Writes a fresh key and a self-signed certificate for 127.0.0.1 as PEM files.
bool MakeSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    if (!key) return false;
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from now for 3600 seconds, so the refusal in the test cannot be put down to an expired
    // certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same name and the key signs its own certificate, which makes it
    // self-signed.
    X509_set_issuer_name(cert, name);
    // X509_sign returns the size of the signature, or 0 on failure, so success is anything above
    // zero.
    bool ok = X509_sign(cert, key, EVP_sha256()) > 0;
    if (std::FILE* out = std::fopen(certPath.c_str(), "wb")) {
        ok = ok && PEM_write_X509(out, cert) == 1;
        std::fclose(out);
    }
    if (std::FILE* out = std::fopen(keyPath.c_str(), "wb")) {
        // No cipher is given, so the key is written unencrypted and the server can load it without
        // a password.
        ok = ok && PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        std::fclose(out);
    }
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

TEST(CurlHttpClientHttps, RefusesACertificateNoAuthoritySigned) {
    TempDir dir;
    ASSERT_TRUE(MakeSelfSignedCertificate(dir / "cert.pem", dir / "key.pem"));
    httplib::SSLServer server((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
    ASSERT_TRUE(server.is_valid());
    bool served = false;
    server.Get("/video.mp4", [&](const httplib::Request&, httplib::Response& response) {
        served = true;
        response.set_content("secret bytes", "video/mp4");
    });
    // Binding before the thread starts lets the system pick a free port and makes its number known
    // for the address below.
    int port = server.bind_to_any_port("127.0.0.1");
    // Listening blocks until stop() is called, so it needs a thread of its own.
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    CurlHttpClient client;
    HttpRequestOptions options;
    options.destinationPath = dir / "video.mp4";
    auto request = client.Get("https://127.0.0.1:" + std::to_string(port) + "/video.mp4", options);
    EXPECT_TRUE(client.WaitUntilFinished(*request, std::chrono::seconds(20)));
    client.Poll();
    server.stop();
    // The handler would set served on the server's thread; joining first means that thread has
    // ended before the flag is read.
    serving.join();

    EXPECT_EQ(request->State(), HttpState::Failed);
    // The error must mention the certificate, which tells this refusal from an ordinary failure to
    // connect.
    EXPECT_NE(request->Error().find("certificate"), std::string::npos) << request->Error();
    // The handler never ran, so the client gave up during the handshake, before the server saw a
    // request.
    EXPECT_FALSE(served);
    EXPECT_FALSE(std::filesystem::exists(dir / "video.mp4"));
}

}  // namespace
