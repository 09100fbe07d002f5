// The remote link check of libtrailnet.so on the loopback test sites: URLS
// links over HOSTS host names, each answered after DELAY ms, checked with a
// host concurrency and a total concurrency; prints the time beside the
// politeness bound (links per host x delay / host concurrency), and the
// requests and connections. Usage:
//   trailnet_check_bench [URLS [HOSTS [DELAY [HOST-CONCURRENCY [MAX-CONCURRENCY]]]]]
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/directories.h"
#include "trailnet/testing/private_network.h"
#include "trailnet/testing/remote_sites.h"
#include "trailnet/trailnet_api.h"

namespace {

// The compiler cannot check that Function fits the symbol, so each call has to pair a name with
// its own _t type from trailnet_api.h.
template <typename Function>
Function Bind(void* library, const char* name) {
  return reinterpret_cast<Function>(::dlsym(library, name));
}

}  // namespace

int main(int argc, char** argv) {
  if (std::string error = velquin::testing::EnterPrivateNetwork(); !error.empty()) {
    std::fprintf(stderr, "cannot enter a private network: %s\n", error.c_str());
    return 1;
  }
  const int urls = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int hosts = argc > 2 ? std::atoi(argv[2]) : 10;
  const int delayMs = argc > 3 ? std::atoi(argv[3]) : 20;
  const int perHost = argc > 4 ? std::atoi(argv[4]) : 4;
  // By default the total is just what the hosts can use together, 10 * 4 = 40, so that the host
  // limit alone holds the run back.
  const int total = argc > 5 ? std::atoi(argv[5]) : hosts * perHost;
  velquin::testing::RemoteSites sites;
  if (!sites.Start({hosts, delayMs})) {
    std::fprintf(stderr, "sites: %s\n", sites.Error().c_str());
    return 1;
  }
  std::string path = velquin::ProgramDirectory() + TRAILNET_LIBRARY_NAME;
  void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "%s\n", ::dlerror());
    return 1;
  }
  auto create = Bind<TRAILCHECK_Create_t>(library, "TRAILCHECK_Create");
  auto addUrl = Bind<TRAILCHECK_AddUrl_t>(library, "TRAILCHECK_AddUrl");
  auto setHost = Bind<TRAILCHECK_SetHostConcurrency_t>(library, "TRAILCHECK_SetHostConcurrency");
  auto setMax = Bind<TRAILCHECK_SetMaxConcurrency_t>(library, "TRAILCHECK_SetMaxConcurrency");
  auto run = Bind<TRAILCHECK_Run_t>(library, "TRAILCHECK_Run");
  auto requests = Bind<TRAILCHECK_GetRequestCount_t>(library, "TRAILCHECK_GetRequestCount");
  auto connections =
      Bind<TRAILCHECK_GetConnectionCount_t>(library, "TRAILCHECK_GetConnectionCount");
  auto destroy = Bind<TRAILCHECK_Destroy_t>(library, "TRAILCHECK_Destroy");
  TRAILCHECK_Check* check = create();
  // Hosts take turns: with 10 hosts, link 0 goes to site1, link 9 to site10 and link 10 to site1
  // again. The number in the path keeps each URL distinct. hosts must not be 0.
  for (int i = 0; i < urls; ++i)
    addUrl(check,
           ("http://site" + std::to_string(i % hosts + 1) + ".bench.test/ok/" + std::to_string(i))
               .c_str());
  setHost(check, perHost);
  setMax(check, total);
  int good = 0;
  // Captures nothing, so that it converts to the plain function pointer run takes; the counter
  // reaches it through context, the &good passed below.
  auto onResult = [](void* context, int32_t, int16_t outcome, int32_t, const char*, const char*) {
    if (outcome == TRAILCHECK_GOOD) ++*static_cast<int*>(context);
  };
  auto started = std::chrono::steady_clock::now();
  int16_t complete = run(check, onResult, nullptr, &good);
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // With the defaults each host has 200 links of 20 ms, 4 s one after another, so 4 at a time give
  // a bound of 1.0 s. Dividing as double keeps the fraction when urls is no multiple of hosts.
  const double bound = (urls / double(hosts)) * delayMs / 1000.0 / perHost;
  std::printf("%d links over %d hosts, %d ms each, host concurrency %d, total %d\n", urls, hosts,
              delayMs, perHost, total);
  std::printf("time %.3f s, politeness bound %.3f s, ratio %.2f\n", seconds, bound,
              seconds / bound);
  std::printf("good %d of %d, requests %d, connections opened %d%s\n", good, urls, requests(check),
              connections(check), complete ? "" : " (stopped)");
  destroy(check);
  sites.Stop();
  // The exit status tells whether the number of good results matches the links added; a slow run
  // still passes.
  return good == urls ? 0 : 1;
}
