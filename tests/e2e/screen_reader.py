"""A real screen reader, Orca, listening to the program as a blind user's would.

Runs inside a scenario's private session bus (checkgrid_session's inner
layer). Orca and its speech server run with private settings, so that
nothing of the machine's own configuration is read or written:

  - speech-dispatcher with a copy of the system's configuration whose audio
    goes to ALSA's null device (without a sound card it would otherwise take
    the first phrase and then block Orca), on a socket of its own;
  - Orca with a fresh settings folder (it writes its defaults there and asks
    nothing), its speech logged line by line as "SPEECH OUTPUT" lines, and
    with its check for other running copies left out: another copy on the
    machine speaks on another bus and is none of this one's business.

Both are ended by their process ids. What Orca said is read from its log;
every wait has a limit.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import time

ORCA = "/usr/bin/orca"
SPEECHD_CONFIG = "/etc/speech-dispatcher"

# Started as `python3 -c LAUNCHER prefs log level`: Orca's own start-up code,
# with its log opened line-buffered so that every line can be read at once.
LAUNCHER = r"""
import runpy, sys
prefs, log, level = sys.argv[1], sys.argv[2], int(sys.argv[3])
sys.argv = ["orca", "-u", prefs]
entry = runpy.run_path("/usr/bin/orca", run_name="orca_entry")["main"]
entry.__globals__["otherOrcas"] = lambda: []
from orca import debug
debug.debugLevel = level
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(log, "w", buffering=1)
sys.exit(entry())
"""

# "SPEECH OUTPUT: 'text'" and then, for most phrases, the voice it was spoken in.
SPEECH_LINE = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(\{.*\})?$")


class Unavailable(Exception):
    """Orca or its speech server cannot run here."""


class ScreenReader:
    def __init__(self, folder, failed):
        self.folder = folder
        self.failed = failed  # the exception class a failed wait raises
        self.log_path = os.path.join(folder, "orca.log")
        self.speechd = None
        self.orca = None
        self.read_upto = 0  # spoken lines already handed out by heard()
        self.env = None

    # -- life

    def start(self):
        for program in (ORCA, "speech-dispatcher"):
            if not shutil.which(program):
                raise Unavailable(f"{program} is not installed (make deps installs it)")
        if not os.path.isdir(SPEECHD_CONFIG):
            raise Unavailable("speech-dispatcher has no configuration")
        home = self._folder("home")
        runtime = self._folder("runtime")
        config = self._folder("config")
        with open(os.path.join(home, ".asoundrc"), "w") as asound:
            asound.write("pcm.!default { type null }\n")
        speechd_config = os.path.join(config, "speech-dispatcher")
        shutil.rmtree(speechd_config, ignore_errors=True)
        shutil.copytree(SPEECHD_CONFIG, speechd_config)
        with open(os.path.join(speechd_config, "speechd.conf"), "a") as conf:
            conf.write('\nAudioOutputMethod "alsa"\nAudioALSADevice "default"\n'
                       'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                       'DefaultModule espeak-ng\n')
        socket = os.path.join(runtime, "speechd.sock")
        self.env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=config,
                        XDG_RUNTIME_DIR=runtime, XDG_DATA_HOME=self._folder("data"),
                        XDG_CACHE_HOME=self._folder("cache"), GSETTINGS_BACKEND="memory",
                        SPEECHD_ADDRESS=f"unix_socket:{socket}", NO_AT_BRIDGE="0")
        self.env.pop("SESSION_MANAGER", None)
        speechd_log = open(os.path.join(self.folder, "speech-dispatcher.log"), "w")
        try:
            self.speechd = subprocess.Popen(
                ["speech-dispatcher", "-s", "-t", "0", "-c", "unix_socket", "-S", socket,
                 "-C", speechd_config, "-P", os.path.join(runtime, "speechd.pid"),
                 "-L", self._folder("speechd-log")],
                env=self.env, stdout=speechd_log, stderr=subprocess.STDOUT)
        finally:
            speechd_log.close()
        self._wait("the speech server's socket", lambda: os.path.exists(socket), 10)

        prefs = self._folder("orca-settings")
        level = os.environ.get("CHECKGRID_ORCA_LOG_LEVEL", "800")  # 800: info, 0: everything
        open(self.log_path, "w").close()
        orca_out = open(os.path.join(self.folder, "orca.out"), "w")
        try:
            self.orca = subprocess.Popen(
                [sys.executable, "-c", LAUNCHER, prefs, self.log_path, level],
                env=self.env, stdout=orca_out, stderr=subprocess.STDOUT)
        finally:
            orca_out.close()
        # Orca speaks its welcome once it listens to the desktop.
        self.wait_heard("Orca to start", lambda lines: any(lines), 30)

    def stop(self):
        for process in (self.orca, self.speechd):
            if process is not None and process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def _folder(self, name):
        path = os.path.join(self.folder, name)
        os.makedirs(path, mode=0o700, exist_ok=True)
        return path

    def _wait(self, what, probe, timeout):
        deadline = time.monotonic() + timeout
        while not probe():
            for name, process in (("Orca", self.orca), ("speech-dispatcher", self.speechd)):
                if process is not None and process.poll() is not None:
                    raise Unavailable(f"{name} ended (exit code {process.returncode}) "
                                      f"while waiting for {what}")
            if time.monotonic() > deadline:
                raise self.failed(f"timed out waiting for {what}")
            time.sleep(0.05)

    # -- what was said

    def spoken(self):
        """Every phrase Orca has spoken so far, in order."""
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            return [m.group(1) for m in map(SPEECH_LINE.search, log) if m]

    def mark(self):
        """Forgets what has been said so far: heard() starts after it."""
        self.read_upto = len(self.spoken())

    def heard(self):
        return self.spoken()[self.read_upto:]

    def wait_heard(self, what, probe, timeout=8.0):
        """Waits until probe(phrases since the mark) is true; returns them."""
        result = []

        def ready():
            result[:] = self.heard()
            return probe(result)

        try:
            self._wait(what, ready, timeout)
        except self.failed as failure:
            raise self.failed(f"{failure}; Orca said {result}") from None
        return list(result)

    def settle(self, quiet=0.4, timeout=5.0):
        """Waits until Orca has been idle for `quiet` seconds: it has said
        nothing new and logged nothing more, so that it has also finished
        with what it presents in silence (an empty cell the focus came to,
        whose place it keeps for the next key). Returns what it said since
        the mark."""
        last = None
        still_since = time.monotonic()
        deadline = still_since + timeout
        while time.monotonic() < deadline:
            now = (self.heard(), os.path.getsize(self.log_path))
            if now != last:
                last = now
                still_since = time.monotonic()
            elif time.monotonic() - still_since >= quiet:
                break
            time.sleep(0.05)
        return last[0] if last else []
