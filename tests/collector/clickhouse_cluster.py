"""Two ClickHouse servers on loopback, started for a test and stopped after it: two shards of
one cluster, each in its own scratch directory, on free ports."""

import os
import shutil
import socket
import subprocess
import time
import urllib.request

SERVER = shutil.which("clickhouse-server") or (
    "/usr/sbin/clickhouse-server" if os.path.exists("/usr/sbin/clickhouse-server") else None)
CLUSTER = "flingkeep"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def _config(http_port, tcp_port, shards):
    replicas = "".join(
        f"<shard><replica><host>127.0.0.1</host><port>{tcp}</port></replica></shard>" for _, tcp in shards)
    return f"""<?xml version="1.0"?>
<yandex>
  <logger><level>warning</level><log>server.log</log><errorlog>server.err.log</errorlog><console>0</console></logger>
  <listen_host>127.0.0.1</listen_host>
  <http_port>{http_port}</http_port>
  <tcp_port>{tcp_port}</tcp_port>
  <path>./data/</path>
  <tmp_path>./tmp/</tmp_path>
  <users_config>users.xml</users_config>
  <default_profile>default</default_profile>
  <default_database>default</default_database>
  <mark_cache_size>5368709120</mark_cache_size>
  <max_concurrent_queries>100</max_concurrent_queries>
  <remote_servers><{CLUSTER}>{replicas}</{CLUSTER}></remote_servers>
</yandex>
"""


USERS = """<?xml version="1.0"?>
<yandex>
  <profiles><default><max_memory_usage>2000000000</max_memory_usage></default></profiles>
  <users><default><password></password><networks><ip>127.0.0.1</ip></networks>
    <profile>default</profile><quota>default</quota></default></users>
  <quotas><default/></quotas>
</yandex>
"""


class Cluster:
    def __init__(self, directory, shards=2):
        self.directory = directory
        self.ports = [(free_port(), free_port()) for _ in range(shards)]
        self.processes = []

    @property
    def urls(self):
        return [f"http://127.0.0.1:{http}" for http, _ in self.ports]

    def query(self, sql, shard=0):
        request = urllib.request.Request(self.urls[shard] + "/", data=sql.encode())
        with urllib.request.urlopen(request, timeout=30) as response:
            return response.read().decode()

    def __enter__(self):
        for index, (http, tcp) in enumerate(self.ports):
            home = os.path.join(self.directory, f"shard{index}")
            os.makedirs(home, exist_ok=True)
            with open(os.path.join(home, "config.xml"), "w") as f:
                f.write(_config(http, tcp, self.ports))
            with open(os.path.join(home, "users.xml"), "w") as f:
                f.write(USERS)
            self.processes.append(subprocess.Popen(
                [SERVER, "--config-file=config.xml"], cwd=home,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        deadline = time.time() + 60
        for shard in range(len(self.ports)):
            while True:
                try:
                    if self.query("SELECT 1", shard).strip() == "1":
                        break
                except OSError:
                    pass
                if time.time() > deadline or self.processes[shard].poll() is not None:
                    self.__exit__(None, None, None)
                    raise RuntimeError(f"ClickHouse shard {shard} did not start (see {self.directory})")
                time.sleep(0.2)
        return self

    def __exit__(self, *exc):
        for process in self.processes:
            if process.poll() is None:
                process.terminate()
        for process in self.processes:
            try:
                process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        return False
