/*
 * Runs a private cupsd for a test and gives access to it through the CUPS command-line tools. The
 * constructor writes the backend script and both configuration files before it forks, then polls
 * the socket until the server answers. A failure on that path leaves a reason in motivo_ and no
 * live pid, which the fixture's SetUp checks before it points CUPS_SERVER at the socket. Queues
 * are made and queried by running client commands, while printed jobs come back through the
 * entregas folder, where the backend drops files and Recibidos polls for them.
 */
#include "tests/outside/carvow/ServidorCups.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

extern char** environ;

namespace carvow_test {

namespace fs = std::filesystem;
using quarnel::test::readFile;
using quarnel::test::writeFile;

namespace {

// The backend: prints a job by copying it into the folder of its device URI
// ("copia:/folder") as <job id>.pdf, its title and document format beside
// it. The document is written under a hidden name first, so that a visible
// <id>.pdf is always whole. Without arguments it lists its device, as
// backends do.
constexpr char kBackend[] = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct copia "Unknown" "Copia de trabajos"'; exit 0; fi
dir="${DEVICE_URI#copia:}"
printf '%s' "$3" > "$dir/$1.titulo" || exit 1
printf '%s' "$CONTENT_TYPE" > "$dir/$1.tipo" || exit 1
if [ $# -ge 6 ]; then cat "$6"; else cat; fi > "$dir/.$1" || exit 1
mv "$dir/.$1" "$dir/$1.pdf"
)";

// Gives the first of the two paths that is executable, or an empty string, which the constructor
// takes as cupsd not being installed.
std::string cupsd() {
  for (const char* p : {"/usr/sbin/cupsd", "/usr/local/sbin/cupsd"})
    if (::access(p, X_OK) == 0) return p;
  return "";
}

// Whether something takes connections on the socket.
bool escucha(const std::string& socket) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  // The structure is zeroed and one byte is held back, so the copied path always ends in a NUL.
  std::strncpy(a.sun_path, socket.c_str(), sizeof a.sun_path - 1);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(fd);
  return ok;
}

std::string nombreGrupo(gid_t gid) {
  const group* g = ::getgrgid(gid);
  return g != nullptr ? g->gr_name : std::to_string(gid);
}

}  // namespace

// No failure here throws. Each one fills motivo_ and leaves pid_ at -1, so iniciado() is false and
// the destructor has nothing to stop.
ServidorCups::ServidorCups() {
  const std::string programa = cupsd();
  if (programa.empty()) {
    motivo_ = "cupsd is not installed (Debian package cups)";
    return;
  }
  if (dir_.path().empty()) {
    motivo_ = "no temporary folder for cupsd";
    return;
  }
  const std::string d = dir_.path();
  // A socket path longer than a socket address holds goes below /tmp.
  socket_ = d + "/cups.sock";
  // The comparison keeps room for the ending NUL: with the 108 bytes Linux gives sun_path, a path
  // of 107 characters passes and one of 108 ends the start with a reason.
  if (socket_.size() >= sizeof(sockaddr_un::sun_path)) {
    motivo_ = "the temporary folder's path is too long for a socket: " + socket_;
    return;
  }
  for (const char* sub : {"conf", "bin/backend", "spool", "cache", "state", "log", "tmp", "entregas"}) dir_.folder(sub);
  entregas_ = d + "/entregas";
  // The backend runs as root when only its owner may read it (cupsd's rule
  // for backends), so it can write where the test can read.
  writeFile(d + "/bin/backend/copia", kBackend);
  ::chmod((d + "/bin/backend/copia").c_str(), 0700);
  // ServerBin points into the test's folder, so the machine's own helper programs are linked in
  // beside the private backend folder. The backend folder itself is not linked, which leaves
  // "copia" as its only backend. A folder the machine lacks is passed over.
  for (const char* sub : {"daemon", "filter", "cgi-bin", "notifier", "driver", "monitor"}) {
    const std::string del = std::string("/usr/lib/cups/") + sub;
    if (fs::exists(del)) fs::create_directory_symlink(del, d + "/bin/" + sub);
  }

  // Everything the server reads or writes is in the folder: no printcap, log,
  // state or spool of the machine's own scheduler is touched. Every
  // operation is allowed without authentication, except printing on the
  // queues of the policy "contrasena", which wants a password (and no local
  // credentials stand in for one).
  writeFile(d + "/conf/cupsd.conf", "Listen " + socket_ +
                                        "\n"
                                        "LogLevel info\n"
                                        "Browsing No\n"
                                        "WebInterface No\n"
                                        "DefaultAuthType Basic\n"
                                        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                        "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n"
                                        "<Policy contrasena>\n"
                                        "  <Limit Print-Job Create-Job Send-Document Validate-Job>\n"
                                        "    AuthType Basic\n    Require valid-user\n    Order deny,allow\n  </Limit>\n"
                                        "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
  const bool root = ::geteuid() == 0;
  writeFile(d + "/conf/cups-files.conf",
            "ServerRoot " + d + "/conf\n" + "ServerBin " + d + "/bin\n" + "RequestRoot " + d + "/spool\n" +
                "CacheDir " + d + "/cache\n" + "StateDir " + d + "/state\n" + "TempDir " + d + "/tmp\n" + "ErrorLog " +
                d + "/log/error_log\n" + "AccessLog " + d + "/log/access_log\n" + "PageLog " + d + "/log/page_log\n" +
                "Printcap " + d + "/printcap\n" + "PeerCred Off\n" +
                (root ? std::string("User lp\nGroup lp\n") : std::string()) + "SystemGroup " +
                nombreGrupo(::getegid()) + "\n");

  // Taken before the fork, so that the child can tell whether its parent is still the one that
  // made it.
  const pid_t padre = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    motivo_ = std::string("fork: ") + std::strerror(errno);
    return;
  }
  if (pid == 0) {
    // cupsd ends with the test process, however that ends.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A parent that died before prctl took effect would never trigger the signal, so the child
    // checks for that itself. On Linux the signal follows the thread that forked, so the object
    // has to be built on a thread that outlives it.
    if (::getppid() != padre) ::_exit(127);
    const int salida = ::open((d + "/log/cupsd.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (salida >= 0) {
      ::dup2(salida, 1);
      ::dup2(salida, 2);
    }
    const int nulo = ::open("/dev/null", O_RDONLY);
    if (nulo >= 0) ::dup2(nulo, 0);
    // With -f cupsd stays in the foreground, so the forked pid remains the server's and kill and
    // waitpid reach it. If execl fails, the child exits with 127 and the parent's loop reports
    // that as an end at start-up.
    const std::string conf = d + "/conf/cupsd.conf";
    const std::string files = d + "/conf/cups-files.conf";
    ::execl(programa.c_str(), "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  pid_ = pid;
  const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!escucha(socket_)) {
    int estado = 0;
    // With WNOHANG a running child gives 0. Getting the pid back means the child has ended and
    // been reaped, so pid_ is cleared at once: the number may be reused, and the destructor must
    // not signal it.
    if (::waitpid(pid_, &estado, WNOHANG) == pid_) {
      pid_ = -1;
      motivo_ = "cupsd ended at start-up: " + readFile(d + "/log/cupsd.out") + Registro();
      return;
    }
    if (std::chrono::steady_clock::now() > hasta) {
      motivo_ = "cupsd took no connection within 30 s: " + Registro();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Only the 30 s timeout gets here with a reason set. The process still runs, so it is killed and
  // reaped before pid_ is cleared.
  if (!motivo_.empty()) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

// Asks for an orderly end first and kills only after 15 s. The body finishes before the members
// are destroyed, so the server is gone before dir_ is.
ServidorCups::~ServidorCups() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > hasta) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Needs at least one argument, the program's name, which is looked up in PATH. Calls on one object
// must not overlap, since they all write to the same cliente.out.
std::string ServidorCups::Cliente(const std::vector<std::string>& argumentos, int& salida) const {
  const std::string resultado = dir_.file("cliente.out");
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_addopen(&acciones, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&acciones, 1, resultado.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Duplicating descriptor 1, rather than opening the file again, makes both streams share one
  // write position, so errors and output do not overwrite each other.
  posix_spawn_file_actions_adddup2(&acciones, 1, 2);
  // The environment, with CUPS_SERVER naming this server.
  std::vector<std::string> entorno;
  // An inherited CUPS_SERVER is dropped before the new one is added, so the child sees a single
  // value.
  for (char** e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, "CUPS_SERVER=", 12) != 0) entorno.emplace_back(*e);
  entorno.push_back("CUPS_SERVER=" + socket_);
  std::vector<char*> envp;
  // These pointers reach into the strings of entorno, which must not change from here until the
  // spawn.
  for (std::string& e : entorno) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = argumentos;
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawnp returns the error number itself, so strerror is given e and not errno.
  const int e = posix_spawnp(&pid, argv[0], &acciones, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&acciones);
  if (e != 0) {
    salida = 127;
    return argumentos[0] + ": " + std::strerror(e);
  }
  int estado = 0;
  ::waitpid(pid, &estado, 0);
  // A command ended by a signal has no exit status and is reported as 128, which callers see as a
  // failure.
  salida = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128;
  return readFile(resultado);
}

void ServidorCups::CrearCola(const std::string& nombre, bool contrasena) const {
  int salida = 0;
  // The place of -E matters: after -p it enables the queue and accepts jobs, before it lpadmin
  // takes it as a request for encryption. Every queue prints into the same folder.
  std::vector<std::string> args = {"lpadmin", "-p", nombre, "-v", "copia:" + entregas_, "-E"};
  // The name has to match the <Policy contrasena> block written into cupsd.conf.
  if (contrasena) args.insert(args.end(), {"-o", "printer-op-policy=contrasena"});
  const std::string texto = Cliente(args, salida);
  // A failed ASSERT leaves only this function. The calling test goes on unless it checks for the
  // failure.
  ASSERT_EQ(salida, 0) << "lpadmin: " << texto << Registro();
}

void ServidorCups::Rechazar(const std::string& nombre, const std::string& razon) const {
  int salida = 0;
  const std::string texto = Cliente({"cupsreject", "-r", razon, nombre}, salida);
  ASSERT_EQ(salida, 0) << "cupsreject: " << texto << Registro();
}

// Running out of time is not an error here: the list may then be shorter than `cuantos`, so
// callers check its size before indexing. It may also be longer.
std::vector<TrabajoRecibido> ServidorCups::Recibidos(std::size_t cuantos, std::chrono::seconds plazo) const {
  const auto hasta = std::chrono::steady_clock::now() + plazo;
  std::vector<TrabajoRecibido> trabajos;
  for (;;) {
    trabajos.clear();
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(entregas_, ec)) {
      const fs::path p = e.path();
      // Passes over the .titulo and .tipo files and hidden names. The script writes both side
      // files before it renames the document, so a visible 7.pdf means that 7.titulo and 7.tipo
      // are there too.
      if (p.extension() != ".pdf" || p.filename().string()[0] == '.') continue;
      const std::string base = (p.parent_path() / p.stem()).string();
      trabajos.push_back(
          {std::atoi(p.stem().c_str()), readFile(base + ".titulo"), readFile(base + ".tipo"), readFile(p.string())});
    }
    if (trabajos.size() >= cuantos || std::chrono::steady_clock::now() > hasta) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // A folder is listed in no set order. Sorting by number puts job 9 before job 10, which sorting
  // by name would not.
  std::sort(trabajos.begin(), trabajos.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return trabajos;
}

int ServidorCups::TrabajosEnServidor() const {
  int salida = 0;
  // lpstat applies -W only to options after it, so it comes before -o. It prints one line per job,
  // which makes the number of line ends the number of jobs.
  const std::string texto = Cliente({"lpstat", "-W", "all", "-o"}, salida);
  EXPECT_EQ(salida, 0) << "lpstat: " << texto;
  return static_cast<int>(std::count(texto.begin(), texto.end(), '\n'));
}

std::string ServidorCups::Registro() const {
  const std::string log = readFile(dir_.file("log/error_log"));
  // Keeps the last 4000 bytes: of a log of 10000, those from offset 6000 on.
  return "\n--- cupsd error_log ---\n" + (log.size() > 4000 ? log.substr(log.size() - 4000) : log);
}

EntornoCups::EntornoCups(const std::string& servidor) {
  // An unset variable leaves anterior_ empty, so the destructor can tell it from one set to an
  // empty value and unsets it again.
  if (const char* v = std::getenv("CUPS_SERVER")) anterior_ = v;
  ::setenv("CUPS_SERVER", servidor.c_str(), 1);
  // libcups keeps the server it found: it is to look again.
  cupsSetServer(nullptr);
}

EntornoCups::~EntornoCups() {
  if (anterior_)
    ::setenv("CUPS_SERVER", anterior_->c_str(), 1);
  else
    ::unsetenv("CUPS_SERVER");
  // Without this libcups could go on using the socket of a server that is about to stop.
  cupsSetServer(nullptr);
}

// The server was already started when the fixture was constructed; this only judges the result.
// entorno_ is declared after servidor_ and so is destroyed first, which restores CUPS_SERVER
// before the server stops.
void ConServidorCups::SetUp() {
  QUARNEL_REQUIRE(servidor_.iniciado(), "no print server for the test: " << servidor_.motivo());
  entorno_.emplace(servidor_.socket());
}

}  // namespace carvow_test
