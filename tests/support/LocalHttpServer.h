#pragma once
// Loopback HTTP(S) servers for tests: a thread that runs an httplib server on a free
// 127.0.0.1 port, a throwaway self-signed certificate, and a port nobody listens on.
// Link cpp-httplib, OpenSSL (SSL and Crypto) and Threads.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace testsupport {

// A throwaway self-signed certificate for 127.0.0.1, valid from yesterday to tomorrow.
inline bool WriteSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  bool ok = key && cert;
  if (ok) {
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -86400);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                               -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    const std::pair<int, const char*> extensions[] = {
        {NID_subject_alt_name, "IP:127.0.0.1"},
        {NID_basic_constraints, "critical,CA:TRUE"},
        {NID_key_usage, "critical,digitalSignature,keyCertSign"},
    };
    for (const auto& [nid, value] : extensions) {
      X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
      ok = ok && extension && X509_add_ext(cert, extension, -1) == 1;
      X509_EXTENSION_free(extension);
    }
    ok = ok && X509_sign(cert, key, EVP_sha256()) > 0;
  }
  if (ok) {
    FILE* certFile = std::fopen(certPath.c_str(), "w");
    FILE* keyFile = std::fopen(keyPath.c_str(), "w");
    ok = certFile && keyFile && PEM_write_X509(certFile, cert) == 1 &&
         PEM_write_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (certFile) std::fclose(certFile);
    if (keyFile) std::fclose(keyFile);
  }
  X509_free(cert);
  EVP_PKEY_free(key);
  return ok;
}

// A fresh folder /tmp/<tag>-XXXXXX for a certificate and its key; empty if none could be made.
inline std::string MakeCertificateDir(const std::string& tag) {
  std::string pattern = "/tmp/" + tag + "-XXXXXX";
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

// An HTTPS server using a new certificate written as dir/cert.pem and dir/key.pem; null if
// the folder is empty or the certificate could not be made.
inline std::unique_ptr<httplib::Server> MakeTlsServer(const std::string& dir) {
  const std::string cert = dir + "/cert.pem", key = dir + "/key.pem";
  if (dir.empty() || !WriteSelfSignedCertificate(cert, key)) return nullptr;
  return std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
}

// A loopback port that was free a moment ago (nobody listens on it).
inline int FreeLoopbackPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// Runs an httplib server on a free 127.0.0.1 port in its own thread. The owner sets up the
// routes, calls Start, and calls Stop before anything the routes use goes away.
class ServerThread {
 public:
  ServerThread() = default;
  ServerThread(const ServerThread&) = delete;
  ServerThread& operator=(const ServerThread&) = delete;
  ~ServerThread() { Stop(); }

  // Binds the port and waits (a bounded time) until the server listens.
  void Start(httplib::Server& server) {
    running = &server;
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([&server] { server.listen_after_bind(); });
    for (int i = 0; i < 5000 && !server.is_running(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Stops the server and waits for its thread; safe to call twice.
  void Stop() {
    if (running) running->stop();
    if (thread.joinable()) thread.join();
    running = nullptr;
  }

  int Port() const { return port; }
  std::string Url(const std::string& path, const char* scheme = "http") const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + path;
  }

 private:
  httplib::Server* running = nullptr;
  std::thread thread;
  int port = 0;
};

}  // namespace testsupport
