#ifndef ZIBTEST_WATCHDOG_H
#define ZIBTEST_WATCHDOG_H

#include <condition_variable>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace zibtest {

/// Ends the test program with a message when the test thread has not finished a piece of work
/// within its time: a program that hangs for good (a thread waiting on another that never
/// ends) would otherwise hold the test until ctest's timeout, and say nothing of where.
class Watchdog
{
public:
    Watchdog(int seconds, std::string what)
        : m_thread([this, seconds, what = std::move(what)] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_done.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_finished; })) {
                  std::fprintf(stderr, "FAIL: the program hung: %s did not end within %d s\n", what.c_str(), seconds);
                  std::fflush(stderr);
                  std::_Exit(EXIT_FAILURE);
              }
          })
    {
    }

    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_thread.join();
    }

    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

} // namespace zibtest

#endif
