#pragma once

// Local HTTP(S) servers for the client tests: cpp-httplib on 127.0.0.1 with a certificate made at
// test time (no key files in the repository).

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "engine/base/http/HttpClient.h"
#include "support/Patience.h"

namespace TavlinTest {

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};

// A self-signed certificate and its key, made in memory.
struct TestCertificate {
    std::unique_ptr<EVP_PKEY, KeyDeleter> Key;
    std::unique_ptr<X509, CertificateDeleter> Certificate;

    // subjectAltName like "IP:127.0.0.1,DNS:localhost"; validity in days from now (may be in the past).
    static TestCertificate Make(const std::string& subjectAltName, long notBeforeDays = -1,
                                long notAfterDays = 30) {
        TestCertificate made;
        made.Key.reset(EVP_EC_gen("P-256"));
        if (!made.Key)
            throw std::runtime_error("no test key");
        made.Certificate.reset(X509_new());
        X509* certificate = made.Certificate.get();
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate),
                         static_cast<long>(std::random_device()() & 0x7FFFFFFF));
        X509_gmtime_adj(X509_getm_notBefore(certificate), notBeforeDays * 86400L);
        X509_gmtime_adj(X509_getm_notAfter(certificate), notAfterDays * 86400L);
        X509_set_pubkey(certificate, made.Key.get());
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("Tavlin test server"), -1, -1, 0);
        X509_set_issuer_name(certificate, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
        for (const auto& [nid, value] : std::vector<std::pair<int, std::string>>{
                 {NID_subject_alt_name, subjectAltName},
                 {NID_basic_constraints, "critical,CA:TRUE"},
                 {NID_key_usage, "critical,digitalSignature,keyCertSign"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
            if (extension == nullptr)
                throw std::runtime_error("bad test certificate extension");
            X509_add_ext(certificate, extension, -1);
            X509_EXTENSION_free(extension);
        }
        if (X509_sign(certificate, made.Key.get(), EVP_sha256()) == 0)
            throw std::runtime_error("cannot sign");
        return made;
    }

    // Writes the certificate as PEM, for a client that should trust it.
    void WritePem(const std::filesystem::path& file) const {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, Certificate.get());
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        std::ofstream(file, std::ios::binary).write(data, size);
        BIO_free(bio);
    }
};

// Runs a cpp-httplib server on 127.0.0.1 and an ephemeral port until destroyed.
template <typename Server>
class RunningServer {
public:
    template <typename... Arguments>
    explicit RunningServer(Arguments&&... arguments) : _server(std::forward<Arguments>(arguments)...) {
        _server.new_task_queue = [] { return new httplib::ThreadPool(16); };
        // One request per connection, so that stopping never waits for an idle keep-alive connection.
        _server.set_keep_alive_max_count(1);
    }
    ~RunningServer() {
        _server.stop();
        if (_thread.joinable())
            _thread.join();
    }

    Server& Get() { return _server; }

    // Binds and starts serving; returns the port.
    int Start() {
        _port = _server.bind_to_any_port("127.0.0.1");
        if (_port <= 0)
            throw std::runtime_error("the test server cannot bind");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return _port;
    }
    int Port() const { return _port; }

private:
    Server _server;
    std::thread _thread;
    int _port = 0;
};

// Pumps a client until it has nothing pending or the time is up; false on time-out.
inline bool PumpUntilIdle(Engine::HttpClient& client, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto end = std::chrono::steady_clock::now() + Patience(limit);
    while (client.Pending() > 0) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        client.Pump(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace TavlinTest
